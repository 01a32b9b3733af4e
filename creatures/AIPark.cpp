/*
 * Steers a walker by setting the target of the AICharacterControl on its object. Both ways of
 * choosing a target look it up through routePoint, and leave the current one in place when that
 * gives nothing.
 */
#include "creatures/AIPark.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/AICharacterControl.h"

namespace sp {

void AIPark::describe(TypeBuilder<AIPark>& t) {
    t.field("Target", &AIPark::Target);
    t.op<int>("ChangeAItarget", &AIPark::ChangeAItarget);
    t.op("Idle", &AIPark::Idle);
}

SceneObject* AIPark::routePoint(int index) const {
    if (index < 0 || index >= static_cast<int>(Target.size())) {
        logError("AIPark on '" + object().path() + "': the route has no point " +
                 std::to_string(index));
        return nullptr;
    }
    // An empty reference within range also gives null, but without an error line.
    return Target[index].get();
}

void AIPark::ChangeAItarget(int target) {
    SceneObject* point = routePoint(target);
    if (!point) return;
    if (AICharacterControl* control = getComponent<AICharacterControl>()) control->target = point;
}

void AIPark::Idle() {
    SceneObject* start = routePoint(0);
    if (!start) return;
    if (AICharacterControl* control = getComponent<AICharacterControl>()) control->target = start;
    // A waypoint switches itself off once used, so the start must be woken to trigger again.
    start->setActive(true);
}

}  // namespace sp
