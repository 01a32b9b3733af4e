/*
 * Places a camera behind a smoothed pivot above the followed object. Each after-frame pass applies
 * player look, then the optional swing behind the target, then the pitch limits, and only then
 * moves the pivot and measures the free distance, since that sweep needs the final angles and
 * pivot. Snap does the same placement without easing and seeds the state the later passes ease
 * from.
 */
#include "platform/control/FreeLookCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/control/MotionInput.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

namespace {
// Kept between the camera and whatever it pulled in in front of, metres.
constexpr float kMargin = 0.1f;
}  // namespace

void FreeLookCamera::describe(TypeBuilder<FreeLookCamera>& t) {
    t.field("target", &FreeLookCamera::target);
    t.field("candidates", &FreeLookCamera::candidates);
    t.field("pivotHeight", &FreeLookCamera::pivotHeight);
    t.field("distance", &FreeLookCamera::distance);
    t.field("minDistance", &FreeLookCamera::minDistance);
    t.field("yaw", &FreeLookCamera::yaw);
    t.field("pitch", &FreeLookCamera::pitch);
    t.field("minPitch", &FreeLookCamera::minPitch);
    t.field("maxPitch", &FreeLookCamera::maxPitch);
    t.field("followTime", &FreeLookCamera::followTime);
    t.field("collisionRadius", &FreeLookCamera::collisionRadius);
    t.field("returnSpeed", &FreeLookCamera::returnSpeed);
    t.field("startBehind", &FreeLookCamera::startBehind);
    t.field("swingBehind", &FreeLookCamera::swingBehind).within(0, 3600);
    t.field("swingDelay", &FreeLookCamera::swingDelay).within(0, 3600);
    t.op<SceneObject*>("SetTarget", &FreeLookCamera::SetTarget);
    t.op("Snap", &FreeLookCamera::Snap);
}

void FreeLookCamera::SetTarget(SceneObject* newTarget) { target = newTarget; }

SceneObject* FreeLookCamera::followed() const {
    // A set target wins even while it is inactive; only candidates are tested for being active.
    if (SceneObject* t = target.get()) return t;
    for (const Ref<SceneObject>& c : candidates)
        if (SceneObject* o = c.get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

glm::vec3 FreeLookCamera::targetPoint() const {
    const SceneObject* t = followed();
    // With nothing to follow, the present pivot is its own goal, so the camera can still orbit
    // there.
    return t ? t->transform().position() + kWorldUp * pivotHeight : pivot_;
}

// How far back from `from` the camera can stand along `back` before it would touch something.
float FreeLookCamera::clearDistance(const glm::vec3& from, const glm::vec3& back) const {
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!physics || distance <= 0) return distance;
    const SceneObject* t = followed();
    // The target's own body is not in the way (it is what the camera looks at).
    const Rigidbody* own = t ? t->getComponentInParent<Rigidbody>() : nullptr;
    RaycastHit hit;
    // The floor keeps the swept ball from having no size when collisionRadius is zero or negative.
    const float radius = std::max(0.01f, collisionRadius);
    if (!physics->sphereCast(from, radius, back, hit, distance, QueryTriggers::Ignore, own))
        return distance;
    // A hit at 3.0 m puts the camera at 2.9 m; one at 0.5 m would give 0.4, so the default
    // minDistance of 0.6 is used.
    return std::max(minDistance, hit.distance - kMargin);
}

void FreeLookCamera::place(const glm::vec3& back) {
    const glm::vec3 position = pivot_ + back * current_;
    transform().setPositionAndRotation(position, lookRotation(-back));
}

void FreeLookCamera::Snap() {
    pitch = clamp(pitch, minPitch, maxPitch);
    pivot_ = targetPoint();
    // Speed left over from the earlier motion would carry the pivot off its new place in the next
    // smoothing step.
    pivotVelocity_ = glm::vec3(0);
    const glm::vec3 back = quatFromEuler({pitch, yaw, 0}) * -kWorldForward;
    current_ = clearDistance(pivot_, back);
    place(back);
    placed_ = true;
}

void FreeLookCamera::onFirstFrame() {
    // Must come before Snap, which builds the view from yaw. Sharing the target's heading puts the
    // camera at its back.
    if (startBehind)
        if (const SceneObject* t = followed()) yaw = t->transform().eulerAngles().y;
    Snap();
}

void FreeLookCamera::onAfterFrame() {
    if (!placed_) Snap();
    const float dt = time().unscaledDeltaTime();
    leftAlone_ += dt;
    if (const MotionInput* motion = MotionInput::of(world())) {
        const glm::vec2 look = motion->look();
        if (glm::length(look) > 1e-5f) leftAlone_ = 0;
        yaw = repeat(yaw + look.x, 360);
        pitch -= look.y;
    }
    // Tests target itself, not followed(), so a candidate never causes the swing.
    if (SceneObject* t = target.get(); t && swingBehind > 0 && leftAlone_ >= swingDelay) {
        const glm::vec3 ahead = t->transform().forward();
        // A target facing almost straight up or down has no usable heading, so yaw is kept.
        if (glm::length(glm::vec2(ahead.x, ahead.z)) > 1e-3f) {
            // The x, z order matches yaw, where 0 looks along +Z: facing +X gives 90 degrees.
            const float heading = glm::degrees(std::atan2(ahead.x, ahead.z));
            yaw = repeat(moveTowardsAngle(yaw, heading, swingBehind * time().deltaTime()), 360);
        }
    }
    pitch = clamp(pitch, minPitch, maxPitch);
    // Scaled time: in slow motion the camera lags as everything else does; paused, it holds.
    const float gameDt = time().deltaTime();
    pivot_ = smoothDamp(pivot_, targetPoint(), pivotVelocity_, followTime, gameDt);
    const glm::vec3 back = quatFromEuler({pitch, yaw, 0}) * -kWorldForward;
    const float clear = clearDistance(pivot_, back);
    // Pulling in is immediate, easing out is limited: at 5 m/s and a 0.02 s frame the camera
    // regains at most 0.1 m. This uses unscaled time, so it goes on in a pause.
    current_ = clear < current_ ? clear : moveTowards(current_, clear, returnSpeed * dt);
    place(back);
}

}  // namespace sp
