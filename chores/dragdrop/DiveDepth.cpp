/*
 * Moves a body toward a goal height: SetDepth stores the wanted fraction, and each physics step
 * closes part of the gap.
 */
#include "chores/dragdrop/DiveDepth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"

namespace sp {

void DiveDepth::describe(TypeBuilder<DiveDepth>& t) {
    t.field("body", &DiveDepth::body);
    t.field("surface", &DiveDepth::surface);
    t.field("depth", &DiveDepth::depth).within(0, 1000);
    t.field("speed", &DiveDepth::speed).within(0, kMaxWorldSpeed);
    t.field("wanted", &DiveDepth::wanted).within(0, 1);
    t.op<float>("SetDepth", &DiveDepth::SetDepth);
}

void DiveDepth::SetDepth(float value) {
    // NaN would pass through clamp, so a non-finite value leaves the last one in place.
    if (std::isfinite(value)) wanted = std::clamp(value, 0.0f, 1.0f);
}

void DiveDepth::onPhysicsStep() {
    Rigidbody* b = body.get();
    if (!b || (b->constraints() & kFreezePositionY)) return;
    Transform& at = b->object().transform();
    const float goal = surface - depth * wanted;
    const float dt = time().deltaTime();
    // With surface 0, depth 4 and wanted 0.5 the goal is -2; speed 1.5 and dt 0.02 limit the step
    // to 0.03.
    const float step = std::clamp(goal - at.position().y, -speed * dt, speed * dt);
    if (b->isKinematic()) {
        at.setPosition(at.position() + glm::vec3(0, step, 0));
    } else if (dt > 0) {
        // Only the vertical speed is replaced; x and z keep their motion.
        glm::vec3 v = b->velocity();
        v.y = step / dt;
        b->setVelocity(v);
    }
}

}  // namespace sp
