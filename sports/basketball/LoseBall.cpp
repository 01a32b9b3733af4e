/*
 * Counts the balls that enter and runs two timed routines, wait() for each ball and Lose() once
 * the count has reached 2.
 */
#include "sports/basketball/LoseBall.h"

#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/physics/Collider.h"

namespace sp {

void LoseBall::describe(TypeBuilder<LoseBall>& t) {
    t.field("before", &LoseBall::before);
    t.field("after", &LoseBall::after);
    t.field("lose", &LoseBall::lose);
    t.field("a", &LoseBall::a);
    t.field("time", &LoseBall::time).within(0, kMaxSeconds);
    t.field("timeLose", &LoseBall::timeLose).within(0, kMaxSeconds);
    t.routine("wait", &LoseBall::wait);
    t.routine("Lose", &LoseBall::Lose);
}

void LoseBall::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Ball")) {
        ++a;
        startRoutine("wait", wait());
    }
    // The count is raised first, so the second ball itself starts the countdown.
    if (a >= 2) startRoutine("Lose", Lose());
}

Routine LoseBall::wait() {
    before.fire();
    // Qualified because the member wait hides the free function.
    co_await sp::wait(time);
    after.fire();
}

Routine LoseBall::Lose() {
    co_await sp::wait(timeLose);
    lose.fire();
}

}  // namespace sp
