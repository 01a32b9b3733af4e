/*
 * Switches the referenced object off on any trigger entry; nothing here switches it on again.
 */
#include "world/triggers/DeActivator.h"

#include "platform/core/SceneObject.h"

namespace sp {

void DeActivator::describe(TypeBuilder<DeActivator>& t) { t.field("obj", &DeActivator::obj); }

void DeActivator::onTriggerEnter(Collider&) {
    if (SceneObject* o = obj.get()) o->setActive(false);
}

}  // namespace sp
