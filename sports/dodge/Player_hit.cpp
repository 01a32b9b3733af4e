/*
 * Turns trigger contacts into lost hearts and a lost run. `onTriggerEnter` counts in the static
 * `BallMovement::Hit`, so hit volumes share one tally, then starts the routines that fire the
 * events.
 */
#include "sports/dodge/Player_hit.h"

#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/physics/Collider.h"

namespace sp {

void Player_hit::describe(TypeBuilder<Player_hit>& t) {
    t.field("before", &Player_hit::before);
    t.field("after", &Player_hit::after);
    t.field("lose", &Player_hit::lose);
    t.field("ballmovement", &Player_hit::ballmovement);
    t.field("time", &Player_hit::time).within(0, kMaxSeconds);
    t.routine("wait", &Player_hit::wait);
    t.routine("end", &Player_hit::end);
}

void Player_hit::onTriggerEnter(Collider& other) {
    const bool player = other.object().compareTag("Player");
    int& hit = BallMovement::Hit;
    // The tally before this hit picks the heart: at 2, `heart[2]` is switched off and the tally
    // becomes 3. Without a `ballmovement` the hit still counts.
    if (player && hit < kHearts) {
        if (BallMovement* m = ballmovement.get()) {
            // A scene with fewer hearts than hits still counts the hit.
            if (hit < static_cast<int>(m->heart.size()))
                if (Image* h = m->heart[hit].get()) h->object().setActive(false);
        }
        ++hit;
        startRoutine("wait", wait());
    }
    // Tested after the increment, so the third hit starts `end` as well as `wait`.
    if ((player && hit >= kHearts) || other.object().compareTag("Box")) startRoutine("end", end());
}

Routine Player_hit::wait() {
    before.fire();
    co_await sp::wait(time);
    after.fire();
}

Routine Player_hit::end() {
    before.fire();
    co_await sp::wait(1);
    lose.fire();
}

}  // namespace sp
