/*
 * Looks up the animation once on the first frame, then plays it on every trigger entry, with no
 * check of what entered.
 */
#include "world/triggers/AnimationPlayer.h"

#include "platform/core/SceneObject.h"

namespace sp {

void AnimationPlayer::describe(TypeBuilder<AnimationPlayer>& t) {
    t.field("obj", &AnimationPlayer::obj);
    t.field("anim", &AnimationPlayer::anim);
}

void AnimationPlayer::onFirstFrame() {
    if (SceneObject* o = obj.get()) anim = o->getComponent<Animation>();
}

void AnimationPlayer::onTriggerEnter(Collider&) {
    if (Animation* a = anim.get()) a->play();
}

}  // namespace sp
