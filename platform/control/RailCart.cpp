/*
 * Turns a distance along a rail into a world pose and puts the cart there. Place() takes the pose
 * from curve frames cached off the rail's shape, shifts it by the offset and carries it through
 * the rail's transform. While the cart is free to roll, the physics step advances speed and
 * distance and then places it; otherwise the frame callback places it from whatever distance was
 * set. ready() has to succeed before the cached frames are read, because wrapped() takes their
 * last entry unchecked.
 */
#include "platform/control/RailCart.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SplineShape.h"

namespace sp {

void RailCart::describe(TypeBuilder<RailCart>& t) {
    t.field("rail", &RailCart::rail);
    t.field("distance", &RailCart::distance);
    t.field("offset", &RailCart::offset);
    t.field("rolls", &RailCart::rolls);
    t.field("speed", &RailCart::speed);
    t.field("minSpeed", &RailCart::minSpeed);
    t.field("maxSpeed", &RailCart::maxSpeed);
    t.field("gravity", &RailCart::gravity);
    t.field("drag", &RailCart::drag);
    t.op("Place", &RailCart::Place);
}

bool RailCart::ready() {
    const SplineShape* shape = rail.get();
    if (!shape) return false;
    // The cache is keyed by the shape's address: frames are rebuilt when the rail refers to
    // another shape, or while they are empty.
    if (framesOf_ != shape || frames_.position.empty()) {
        frames_ = SplineShape::frames(*shape);
        framesOf_ = shape;
        closed_ = shape->closed;
    }
    return frames_.position.size() >= 2;
}

float RailCart::railLength() { return ready() ? frames_.distance.back() : 0; }

float RailCart::wrapped(float metres) const {
    const float length = frames_.distance.back();
    if (length <= 0 || !std::isfinite(metres)) return 0;
    if (closed_) {
        // fmod keeps the sign, so a negative remainder needs one more length: on a 100 m loop 230
        // becomes 30, and -30 becomes 70.
        metres = std::fmod(metres, length);
        return metres < 0 ? metres + length : metres;
    }
    return std::clamp(metres, 0.0f, length);
}

RailCart::Pose RailCart::poseAt(float metres) {
    Pose p;
    if (!ready()) return p;
    const float d = wrapped(metres);
    const std::vector<float>& at = frames_.distance;
    // Finds the first sample past d; the clamp keeps both neighbours valid at the rail's ends.
    // With samples at 0, 2 and 5, d = 3 gives hi = 2, lo = 1 and u = 1/3, while d = 5 runs off the
    // end and is pulled back to hi = 2, u = 1.
    const std::size_t hi = std::clamp<std::size_t>(
        std::upper_bound(at.begin(), at.end(), d) - at.begin(), 1, at.size() - 1);
    const std::size_t lo = hi - 1;
    const float span = at[hi] - at[lo];
    const float u = span > 1e-6f ? (d - at[lo]) / span : 0;
    auto mix = [u](const glm::vec3& a, const glm::vec3& b) { return a + (b - a) * u; };
    p.position = mix(frames_.position[lo], frames_.position[hi]);
    p.forward = glm::normalize(mix(frames_.forward[lo], frames_.forward[hi]));
    p.up = glm::normalize(mix(frames_.up[lo], frames_.up[hi]));
    // Square the frame up again after blending.
    p.right = glm::normalize(glm::cross(p.up, p.forward));
    p.up = glm::cross(p.forward, p.right);
    return p;
}

void RailCart::Place() {
    if (!ready()) return;
    const Pose p = poseAt(distance);
    const Transform& railPose = rail->object().transform();
    const glm::vec3 local =
        p.position + p.right * offset.x + p.up * offset.y + p.forward * offset.z;
    const glm::quat localTurn = glm::quat_cast(glm::mat3(p.right, p.up, p.forward));
    const glm::vec3 at = railPose.transformPoint(local);
    const glm::quat turn = glm::normalize(railPose.rotation() * localTurn);
    // Rolling, it is carried a little further every step: drawn gliding, not in 50 hops a
    // second.
    if (Rigidbody* body = getComponent<Rigidbody>())
        body->glideTo(at, turn);
    else
        transform().setPositionAndRotation(at, turn);
}

void RailCart::onEnable() {
    // Only here is the end stop lifted, so a cart that ran out its rail must be enabled again to
    // roll.
    atEnd_ = false;
    Place();
}

// A cart without a body counts as free; a kinematic body stops the rolling.
bool RailCart::freeToRoll() const {
    if (!rolls) return false;
    const Rigidbody* body = getComponent<Rigidbody>();
    return !body || !body->isKinematic();
}

void RailCart::onPhysicsStep() {
    if (!freeToRoll() || atEnd_ || !ready()) return;
    const float dt = time().fixedDeltaTime;
    const Pose here = poseAt(distance);
    const glm::vec3 worldForward = rail->object().transform().transformDirection(here.forward);
    // The sine of the climb angle, taken in world space so that a tilted rail object counts too. A
    // 30 degree drop gives -0.5, which at gravity 9.81 adds about 4.9 m/s each second before drag.
    const float slope = glm::length(worldForward) > 0 ? glm::normalize(worldForward).y : 0;
    // speed * abs(speed) keeps the sign, so drag opposes travel in either direction.
    speed += (-gravity * slope - drag * speed * std::abs(speed)) * dt;
    speed = std::clamp(speed, minSpeed, maxSpeed);
    distance += speed * dt;
    if (!closed_ && distance >= frames_.distance.back()) {
        distance = frames_.distance.back();
        speed = 0;
        atEnd_ = true;
    }
    Place();
    // The rail carries the cart: nothing the simulation adds may take it off.
    if (Rigidbody* body = getComponent<Rigidbody>()) {
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
    }
}

void RailCart::onFrame() {
    // A clip or a scene call may have moved the cart along, or the rail itself moved.
    if (!freeToRoll()) Place();
}

}  // namespace sp
