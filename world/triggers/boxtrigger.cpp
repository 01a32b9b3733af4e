/*
 * Fires the event list on each entry of a collider whose object is tagged "Box", ignoring others.
 */
#include "world/triggers/boxtrigger.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void boxtrigger::describe(TypeBuilder<boxtrigger>& t) { t.field("OnEnter", &boxtrigger::OnEnter); }

void boxtrigger::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Box")) OnEnter.fire();
}

}  // namespace sp
