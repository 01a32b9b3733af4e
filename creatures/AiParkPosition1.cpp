/*
 * Sends the vehicle in AiIPark on to its next destination when a "Car" collider touches the
 * waypoint, then retires the waypoint.
 */
#include "creatures/AiParkPosition1.h"

#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace sp {

void AiParkPosition1::describe(TypeBuilder<AiParkPosition1>& t) {
    t.field("AiIPark", &AiParkPosition1::AiIPark);
    t.field("target", &AiParkPosition1::target);
    t.field("AI", &AiParkPosition1::AI);
    t.field("MoveSpeed", &AiParkPosition1::MoveSpeed);
}

void AiParkPosition1::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Car")) return;
    NavigateToTarget1* vehicle = AiIPark.get();
    if (!vehicle) return;
    vehicle->ChangeAItarget(target);
    // ChangeAItarget checks the separate list targets, so Target needs its own check: with 4
    // targets but 2 Target entries, index 3 drives on and wakes nothing.
    if (target >= 0 && target < static_cast<int>(vehicle->Target.size()))
        if (SceneObject* next = vehicle->Target[target].get()) next->setActive(true);
    if (NavMeshAgent* agent = vehicle->getComponent<NavMeshAgent>()) agent->speed = MoveSpeed;
    object().setActive(false);
}

}  // namespace sp
