/*
 * Holds an animator disabled until the first trigger entry, which enables it and sets a flag that
 * is never cleared here. From then on each frame eases the character's yaw toward the fixed
 * facing.
 */
#include "world/triggers/PointLight21.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void PointLight21::describe(TypeBuilder<PointLight21>& t) {
    t.field("toActivate", &PointLight21::toActivate);
    t.field("character", &PointLight21::character);
    t.field("anim", &PointLight21::anim);
    t.field("triggerIn", &PointLight21::triggerIn);
    t.field("rotY", &PointLight21::rotY);
}

void PointLight21::onFirstFrame() {
    if (SceneObject* o = toActivate.get()) anim = o->getComponent<Animator>();
    if (Animator* a = anim.get()) a->setEnabled(false);
    if (SceneObject* c = character.get()) rotY = c->transform().eulerAngles().y;
}

void PointLight21::onTriggerEnter(Collider&) {
    if (Animator* a = anim.get()) a->setEnabled(true);
    triggerIn = true;
}

// The share closed per frame is capped at 1, so a frame longer than half a second lands on 185
// instead of overshooting. At 0.1 seconds the share is 0.2, and yaw 85 becomes 105.
void PointLight21::onFrame() {
    if (!triggerIn) return;
    // Closes the angle numerically, not the shorter way round: a character at yaw 350 turns
    // back through 270 to 185.
    rotY += (kFacing - rotY) * std::min(kRate * time().deltaTime(), 1.0f);
    if (SceneObject* c = character.get()) {
        // Pitch and roll are read afresh, but yaw comes from rotY, so a yaw set elsewhere is
        // overwritten.
        const glm::vec3 e = c->transform().eulerAngles();
        c->transform().setEulerAngles({e.x, rotY, e.z});
    }
}

}  // namespace sp
