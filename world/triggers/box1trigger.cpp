/*
 * Starts a separate routine for each matching arrival, so several delays can run at once.
 */
#include "world/triggers/box1trigger.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void box1trigger::describe(TypeBuilder<box1trigger>& t) {
    t.field("OnEnter", &box1trigger::OnEnter);
    t.field("after", &box1trigger::after);
    t.field("time", &box1trigger::time);
    t.routine("wait", &box1trigger::wait);
}

void box1trigger::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Box1")) startRoutine("wait", wait());
}

Routine box1trigger::wait() {
    OnEnter.fire();
    // The sp:: qualifier is needed because the member wait() hides the free function of that name.
    co_await sp::wait(time);
    after.fire();
}

}  // namespace sp
