/*
 * Switches the object off on the first frame and on again at any trigger entry; nothing here hides
 * it a second time.
 */
#include "world/triggers/LightActivator.h"

#include "platform/core/SceneObject.h"

namespace sp {

void LightActivator::describe(TypeBuilder<LightActivator>& t) {
    t.field("toActivate", &LightActivator::toActivate);
}

void LightActivator::onFirstFrame() {
    if (SceneObject* o = toActivate.get()) o->setActive(false);
}

void LightActivator::onTriggerEnter(Collider&) {
    if (SceneObject* o = toActivate.get()) o->setActive(true);
}

}  // namespace sp
