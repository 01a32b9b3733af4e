/*
 * Turns the object toward Target once the frame's other movement is done, so it aims at where the
 * target now stands.
 */
#include "world/checkpoints/LookAtTargetController.h"

#include "platform/core/GameTime.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"

namespace sp {

void LookAtTargetController::describe(TypeBuilder<LookAtTargetController>& t) {
    t.field("Target", &LookAtTargetController::Target);
    t.field("smooth", &LookAtTargetController::smooth);
    t.field("damping", &LookAtTargetController::damping).within(0, kMaxWorldSpeed);
}

void LookAtTargetController::onAfterFrame() {
    SceneObject* target = Target.get();
    if (!target) return;
    const glm::vec3 way = target->transform().position() - transform().position();
    // Standing on the target, there is no way to point.
    if (glm::length(way) < 1e-4f) return;
    const glm::quat wanted = lookRotation(glm::normalize(way), kWorldUp);
    // The share turned is the frame time times damping: 0.02 s at 6 gives 0.12 of the remaining
    // angle. The clamp stops a frame longer than a sixth of a second from turning past the target.
    if (smooth)
        transform().setRotation(
            slerp(transform().rotation(), wanted, clamp01(time().deltaTime() * damping)));
    else
        transform().setRotation(wanted);
}

}  // namespace sp
