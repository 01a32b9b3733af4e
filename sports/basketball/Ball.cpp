/*
 * Hides the ball's trail on the first frame, whatever state the scene left it in, and shows it
 * when ActivateTrail is called.
 */
#include "sports/basketball/Ball.h"

#include "platform/core/SceneObject.h"

namespace sp {

void Ball::describe(TypeBuilder<Ball>& t) {
    t.field("trailObject", &Ball::trailObject);
    t.op("ActivateTrail", &Ball::ActivateTrail);
}

void Ball::onFirstFrame() {
    if (SceneObject* trail = trailObject.get()) trail->setActive(false);
}

void Ball::ActivateTrail() {
    if (SceneObject* trail = trailObject.get()) trail->setActive(true);
}

}  // namespace sp
