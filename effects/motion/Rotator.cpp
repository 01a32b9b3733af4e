/*
 * Adds the curve's current value times speed to the object's yaw on each frame; without a curve
 * the yaw stays put.
 */
#include "effects/motion/Rotator.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void Rotator::describe(TypeBuilder<Rotator>& t) {
    t.field("curve", &Rotator::curve);
    t.field("speed", &Rotator::speed);
    t.field("time", &Rotator::time);
}

void Rotator::onFrame() {
    time += Component::time().deltaTime();
    const float value = curve ? curve->evaluate(time) : 0.0f;
    Transform& t = transform();
    // Pitch and roll are written as 0, so any tilt is discarded.
    t.setEulerAngles({0, t.eulerAngles().y + value * speed, 0});
}

}  // namespace sp
