/*
 * Schedules one delayed call on the first frame that deactivates the component's own object.
 */
#include "world/triggers/Deactiviate.h"

#include "platform/core/SceneObject.h"

namespace sp {

void Deactiviate::describe(TypeBuilder<Deactiviate>& t) {
    t.op("DeactiavteGameObject", &Deactiviate::DeactiavteGameObject);
}

// The name passed here matches the one registered in describe.
void Deactiviate::onFirstFrame() { invoke("DeactiavteGameObject", kDelay); }

void Deactiviate::DeactiavteGameObject() { object().setActive(false); }

}  // namespace sp
