/*
 * Poses characters, mounts objects on their joints and places labels for still scenes. The pose
 * and the mount act once, on the first frame, and reach the figure through its CharacterBody,
 * logging an error if a link is absent. The label instead follows its target every frame.
 */
#include "app/dev/SheetPose.h"

#include "platform/anim/Animator.h"
#include "platform/character/CharacterBody.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace sp {

namespace {
// Null at whichever link is absent: the character, its body or the animator.
Animator* bodyAnimator(const SceneObject& o) {
    auto* character = o.getComponent<CharacterBody>();
    SceneObject* body = character ? character->body() : nullptr;
    return body ? body->getComponent<Animator>() : nullptr;
}
}  // namespace

void SheetPose::describe(TypeBuilder<SheetPose>& t) {
    t.field("state", &SheetPose::state);
    t.field("at", &SheetPose::at);
    t.field("param", &SheetPose::param);
}

void SheetPose::onFirstFrame() {
    Animator* a = bodyAnimator(object());
    if (!a) {
        logError("SheetPose on " + object().path() + ": no character body with an animator");
        return;
    }
    // Set before the early return, so it applies even when no state is named.
    if (!param.empty()) a->setBool(param, true);
    if (state.empty()) return;
    a->play(state, -1, at);
    a->setSpeed(0);
}

void JointMount::describe(TypeBuilder<JointMount>& t) { t.field("joint", &JointMount::joint); }

// Waits for the first frame because the joints do not exist until the parent's character has
// woken.
void JointMount::onFirstFrame() {
    SceneObject* parent = object().parent();
    auto* character = parent ? parent->getComponent<CharacterBody>() : nullptr;
    SceneObject* body = character ? character->body() : nullptr;
    SceneObject* j = body ? body->find(joint) : nullptr;
    if (!j) {
        logError("JointMount on " + object().path() + ": the parent's character has no joint '" +
                 joint + "'");
        return;
    }
    object().setParent(j, false);
}

void ViewLabel::describe(TypeBuilder<ViewLabel>& t) {
    t.field("camera", &ViewLabel::camera);
    t.field("target", &ViewLabel::target);
}

void ViewLabel::onFrame() {
    Camera* cam = camera.get();
    SceneObject* o = target.get();
    auto* rt = object().getComponent<RectTransform>();
    if (!cam || !o || !rt) return;
    const glm::vec3 v = cam->worldToViewportPoint(o->transform().position());
    // Equal anchors pin the rect to a single point, so it does not stretch with its parent; a
    // target in mid-view gives (0.5, 0.5).
    rt->anchorMin = rt->anchorMax = glm::vec2(v.x, v.y);
}

}  // namespace sp
