/*
 * Finds the first active child of its object and starts the clip on that child's Animation, adding
 * the component where the model has none.
 */
#include "frontend/characters/ShownCharacterClip.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sp {

void ShownCharacterClip::describe(TypeBuilder<ShownCharacterClip>& t) {
    t.field("clip", &ShownCharacterClip::clip);
    t.op("Play", &ShownCharacterClip::Play);
}

// Each time the figure comes on, so a model chosen since the last time is the one posed.
void ShownCharacterClip::onEnable() { Play(); }

void ShownCharacterClip::Play() {
    // Also guards the error message below, which reads the clip's name.
    if (!clip) return;
    SceneObject* shown = nullptr;
    // Stops at the first match: with child 0 off and children 1 and 2 on, child 1 is taken.
    for (std::size_t i = 0; i < object().childCount() && !shown; ++i)
        if (object().child(i)->activeSelf()) shown = object().child(i);
    if (!shown) {
        logError("ShownCharacterClip on " + object().path() + ": no model on show to play '" +
                 clip->name + "' on");
        return;
    }
    Animation* animation = shown->getComponent<Animation>();
    if (!animation) {
        // Added once per model; later calls find it again and only replace its clip.
        animation = shown->addComponent<Animation>();
        animation->playAutomatically = false;
    }
    animation->clip = clip;
    animation->play();
}

}  // namespace sp
