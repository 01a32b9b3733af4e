/*
 * Passes a walker along its route: contact sets its next target, wakes that point, changes its
 * speed and retires this waypoint.
 */
#include "creatures/AiParkPosition.h"

#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace sp {

void AiParkPosition::describe(TypeBuilder<AiParkPosition>& t) {
    t.field("AiIPark", &AiParkPosition::AiIPark);
    t.field("target", &AiParkPosition::target);
    t.field("AI", &AiParkPosition::AI);
    t.field("MoveSpeed", &AiParkPosition::MoveSpeed);
}

void AiParkPosition::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(AI)) return;
    AIPark* walker = AiIPark.get();
    // Returning here leaves the waypoint active, so it can still answer a later contact.
    if (!walker) return;
    walker->ChangeAItarget(target);
    // The next point may have switched itself off on an earlier lap.
    if (SceneObject* next = walker->routePoint(target)) next->setActive(true);
    if (NavMeshAgent* agent = walker->getComponent<NavMeshAgent>()) agent->speed = MoveSpeed;
    object().setActive(false);
}

}  // namespace sp
