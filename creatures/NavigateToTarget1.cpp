/*
 * Sends a vehicle's NavMeshAgent to a chosen route point and turns the vehicle to face it at once.
 * A bad index or empty entry is logged and changes nothing.
 */
#include "creatures/NavigateToTarget1.h"

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"

namespace sp {

void NavigateToTarget1::describe(TypeBuilder<NavigateToTarget1>& t) {
    t.field("targets", &NavigateToTarget1::targets);
    t.field("Target", &NavigateToTarget1::Target);
    t.op<int>("ChangeAItarget", &NavigateToTarget1::ChangeAItarget);
}

void NavigateToTarget1::onCreate() {
    if (targets.empty() || !targets.front()) setEnabled(false);
}

void NavigateToTarget1::ChangeAItarget(int target) {
    if (target < 0 || target >= static_cast<int>(targets.size()) || !targets[target]) {
        logError("NavigateToTarget1 on '" + object().path() + "': the route has no point " +
                 std::to_string(target));
        return;
    }
    const Transform& to = targets[target]->transform();
    if (NavMeshAgent* agent = getComponent<NavMeshAgent>()) agent->setDestination(to.position());
    Transform& t = transform();
    t.lookAt(to);
    // Must follow lookAt, which sets the facing afresh. Turning about the vehicle's own position
    // changes its heading without moving it: facing north, it ends up facing east.
    t.rotateAround(t.position(), kWorldUp, kModelTurn);
}

}  // namespace sp
