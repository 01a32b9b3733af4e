/*
 * Turns the first effect off and the second on when a collider tagged as player, horse or player's
 * car enters. Each reference is checked separately, so one may be left empty.
 */
#include "world/triggers/ParticlesItem.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void ParticlesItem::describe(TypeBuilder<ParticlesItem>& t) {
    t.field("FirstParticle", &ParticlesItem::FirstParticle);
    t.field("SecondParticle", &ParticlesItem::SecondParticle);
}

void ParticlesItem::onTriggerEnter(Collider& other) {
    const SceneObject& o = other.object();
    if (!o.compareTag("Player") && !o.compareTag("Horse") && !o.compareTag("PlayerCar")) return;
    if (SceneObject* first = FirstParticle.get()) first->setActive(false);
    if (SceneObject* second = SecondParticle.get()) second->setActive(true);
}

}  // namespace sp
