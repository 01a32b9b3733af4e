/*
 * Freezes the ball when something tagged "Ball" enters, by making its body kinematic for the
 * length of the wait() routine. The body held is that of `ball`, not of the collider that entered.
 */
#include "sports/basketball/BasketBall.h"

#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

void BasketBall::describe(TypeBuilder<BasketBall>& t) {
    t.field("ball", &BasketBall::ball);
    t.field("before", &BasketBall::before);
    t.field("after", &BasketBall::after);
    t.field("time", &BasketBall::time).within(0, kMaxSeconds);
    t.routine("wait", &BasketBall::wait);
}

void BasketBall::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Ball")) startRoutine("wait", wait());
}

void BasketBall::holdBall(bool hold) {
    if (SceneObject* b = ball.get())
        if (Rigidbody* body = b->getComponent<Rigidbody>()) body->setKinematic(hold);
}

Routine BasketBall::wait() {
    holdBall(true);
    before.fire();
    // The sp:: is needed: inside this class plain wait means the member routine, which takes no
    // arguments.
    co_await sp::wait(time);
    after.fire();
    holdBall(false);
}

}  // namespace sp
