/*
 * Each frame turns a rotor about its local axis by speed times frame time; zero speed or a
 * near-zero axis leaves it still.
 */
#include "platform/control/RotorSpinner.h"

#include <cmath>

#include "platform/core/GameTime.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"

namespace sp {

void RotorSpinner::describe(TypeBuilder<RotorSpinner>& t) {
    t.field("axis", &RotorSpinner::axis);
    t.field("speed", &RotorSpinner::speed_).within(0, kMaxSpeed);
}

void RotorSpinner::setSpeed(float degreesPerSecond) {
    speed_ = std::isfinite(degreesPerSecond) ? clamp(degreesPerSecond, 0.0f, kMaxSpeed) : 0.0f;
}

void RotorSpinner::onFrame() {
    if (speed_ <= 0 || glm::length(axis) < 1e-6f) return;
    // Whole turns are dropped: 3000 degrees a second over 0.2 s is 600, applied as 240.
    const float turn = repeat(speed_ * time().deltaTime(), 360);
    transform().setLocalRotation(transform().localRotation() *
                                 angleAxis(turn, glm::normalize(axis)));
}

}  // namespace sp
