/*
 * Switches a water effect and a button highlight on when the player enters the zone and off when
 * the player leaves.
 */
#include "world/hazards/InsideWater.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void InsideWater::describe(TypeBuilder<InsideWater>& t) {
    t.field("RunButton", &InsideWater::RunButton);
    t.field("Particle", &InsideWater::Particle);
}

// The button itself stays active; only its animator is toggled. The effect and the highlight are
// each optional.
void InsideWater::wading(bool on) {
    if (SceneObject* effect = Particle.get()) effect->setActive(on);
    if (SceneObject* button = RunButton.get())
        if (Animator* highlight = button->getComponent<Animator>()) highlight->setEnabled(on);
}

void InsideWater::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) wading(true);
}

void InsideWater::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) wading(false);
}

}  // namespace sp
