#include "platform/control/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/control/MotionInput.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace sp {

namespace {
// The feet count as on the ground this close to it.
constexpr float kSkin = 0.05f;
constexpr float kDegrees = 57.29578f;
// Seconds the feet stay at a step's height after being lifted up it, to get over its tread.
constexpr float kStepHold = 0.25f;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void ThirdPersonCharacter::describe(TypeBuilder<ThirdPersonCharacter>& t) {
    t.field("walkSpeed", &ThirdPersonCharacter::walkSpeed);
    t.field("runSpeed", &ThirdPersonCharacter::runSpeed);
    t.field("turnSpeed", &ThirdPersonCharacter::turnSpeed);
    t.field("maxSlope", &ThirdPersonCharacter::maxSlope);
    t.field("stepHeight", &ThirdPersonCharacter::stepHeight);
    t.field("view", &ThirdPersonCharacter::view);
    t.field("walkParameter", &ThirdPersonCharacter::walkParameter);
    t.field("runParameter", &ThirdPersonCharacter::runParameter);
    t.op<bool>("SetControl", &ThirdPersonCharacter::SetControl);
}

void ThirdPersonCharacter::onCreate() { bindParts(); }

void ThirdPersonCharacter::bindParts() {
    if (!body_) body_ = object().getComponent<Rigidbody>();
    if (!capsule_) capsule_ = object().getComponent<CapsuleCollider>();
    // The figure (and its animator) may be built under the object after this one wakes.
    if (!animator_) animator_ = object().getComponentInChildren<Animator>(true);
    // A walker has no friction: nothing holds it on a wall, and its own speed is all it has.
    if (Rigidbody* b = body_.get(); b && b->friction() != 0) b->setFriction(0);
}

bool ThirdPersonCharacter::inControl() const {
    const Rigidbody* b = body_.get();
    return isActiveAndEnabled() && b && b->isActiveAndEnabled() && !b->isKinematic() && capsule_;
}

void ThirdPersonCharacter::SetControl(bool on) { setEnabled(on); }

void ThirdPersonCharacter::launch(float upSpeed) {
    if (std::isfinite(upSpeed) && upSpeed > 0) launch_ = upSpeed;
}

bool ThirdPersonCharacter::wantsToRun() const {
    const MotionInput* motion = MotionInput::of(world());
    return motion && motion->run();
}

void ThirdPersonCharacter::onDisable() { letGo(); }

// Stops where it stands and says so to the animator, once, as control goes away.
void ThirdPersonCharacter::letGo() {
    if (controlled_) {
        if (Rigidbody* b = body_.get(); b && !b->isKinematic()) {
            const glm::vec3 v = b->velocity();
            b->setVelocity({0, std::min(v.y, 0.0f), 0});
        }
    }
    controlled_ = false;
    wish_ = glm::vec3(0);
    setAnimation(false, false);
}

glm::vec3 ThirdPersonCharacter::wishFromInput() const {
    const MotionInput* motion = MotionInput::of(world());
    if (!motion) return glm::vec3(0);
    const glm::vec2 m = motion->move();
    if (glm::length(m) < 1e-4f) return glm::vec3(0);
    const Transform* facing = nullptr;
    if (SceneObject* v = view.get())
        facing = &v->transform();
    else if (Camera* cam = Camera::main(world()))
        facing = &cam->transform();
    glm::vec3 forward = facing ? flat(facing->forward()) : kWorldForward;
    // Looking straight down, the camera's up says which way is ahead.
    if (glm::length(forward) < 1e-3f && facing) forward = flat(facing->up());
    if (glm::length(forward) < 1e-3f) forward = kWorldForward;
    forward = glm::normalize(forward);
    // Left-handed, Y up: the right of a forward (x, z) is (z, -x).
    const glm::vec3 right(forward.z, 0, -forward.x);
    return right * m.x + forward * m.y;
}

bool ThirdPersonCharacter::walkable(const glm::vec3& normal) const {
    return std::acos(clamp(normal.y, -1.0f, 1.0f)) * kDegrees <= maxSlope + 0.01f;
}

ThirdPersonCharacter::Ground ThirdPersonCharacter::probeGround(const glm::vec3& centre,
                                                               float halfHeight,
                                                               float radius) const {
    Ground g;
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!physics) return g;
    // A ball a little thinner than the capsule, dropped from its middle, finds the ground
    // under the whole foot (edges of steps included) without touching walls beside it.
    const float ball = radius * 0.9f;
    const float flatRest = halfHeight - ball;  // how far the ball drops to flat ground
    RaycastHit hit;
    if (!physics->sphereCast(centre, ball, -kWorldUp, hit, flatRest + stepHeight + 0.2f,
                             QueryTriggers::Ignore, body_.get()))
        return g;
    g.found = true;
    g.normal = hit.normal;
    // On a slope the thinner ball drops a little further than the capsule's own end would.
    const float rest = halfHeight - radius + (radius - ball) / std::max(hit.normal.y, 0.2f);
    g.gap = std::max(0.0f, hit.distance - rest);
    // On an edge the ball's normal leans; the ground straight below says how steep it is,
    // and past a step's edge, how far down the next tread is.
    RaycastHit ray;
    if (!physics->raycast(centre, -kWorldUp, ray, halfHeight + stepHeight + 0.2f,
                          QueryTriggers::Ignore, body_.get()))
        return g;
    const float rayGap = std::max(0.0f, ray.distance - halfHeight);
    if (rayGap <= g.gap + 0.1f) {
        g.normal = ray.normal;
    } else if (!walkable(g.normal) && walkable(ray.normal)) {
        g.normal = ray.normal;
        g.gap = rayGap;
    }
    return g;
}

// How far the ground just ahead rises above the feet, where a step (not a ramp, not a wall)
// stands in the way; 0 when there is none to walk up.
float ThirdPersonCharacter::stepRise(const glm::vec3& feet, const glm::vec3& dir,
                                     float radius) const {
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!physics || stepHeight <= 0) return 0;
    const Rigidbody* self = body_.get();
    const float reach = radius + 0.1f;
    RaycastHit low;
    // A riser: something steep right in front of the ankles.
    if (!physics->raycast(feet + kWorldUp * 0.04f, dir, low, reach, QueryTriggers::Ignore, self) ||
        walkable(low.normal))
        return 0;
    // Headroom above it, or it is a wall rather than a step.
    RaycastHit high;
    const glm::vec3 top = feet + kWorldUp * (stepHeight + 0.05f);
    if (physics->raycast(top, dir, high, reach, QueryTriggers::Ignore, self)) return 0;
    RaycastHit tread;
    const glm::vec3 above = top + dir * (low.distance + 0.08f);
    if (!physics->raycast(above, -kWorldUp, tread, stepHeight + 0.05f, QueryTriggers::Ignore,
                          self) ||
        !walkable(tread.normal))
        return 0;
    const float rise = tread.point.y - feet.y;
    return rise > 0.02f && rise <= stepHeight + 1e-3f ? rise : 0;
}

void ThirdPersonCharacter::onPhysicsStep() {
    if (!body_ || !capsule_) bindParts();
    if (!inControl()) {
        if (controlled_) letGo();
        return;
    }
    controlled_ = true;
    Rigidbody& body = *body_;
    const CapsuleCollider& cap = *capsule_;
    const float dt = time().deltaTime();
    if (!(dt > 0)) return;

    const glm::vec3 scale = glm::abs(transform().lossyScale());
    const float radius = cap.radius() * std::max(scale.x, scale.z);
    const float halfHeight = std::max(cap.height() * scale.y * 0.5f, radius);
    const glm::vec3 centre = transform().transformPoint(cap.center());
    const glm::vec3 feet = centre - kWorldUp * halfHeight;

    const bool wantsRun = wantsToRun();
    wish_ = wishFromInput();
    const float speed = wantsRun ? runSpeed : walkSpeed;
    glm::vec3 wanted = wish_ * speed;

    const Ground ground = probeGround(centre, halfHeight, radius);
    const glm::vec3 velocity = body.velocity();
    const bool standing = ground.found && walkable(ground.normal);
    const bool wasGrounded = grounded_;
    // Held to the ground over small drops (walking down steps) but not off a ledge.
    grounded_ = standing && (ground.gap <= kSkin || (grounded_ && ground.gap <= stepHeight));
    groundNormal_ = ground.found ? ground.normal : kWorldUp;
    // Just lifted up a step, the feet hover at the tread's height until they are over it.
    const bool hovering = stepHold_ > 0;
    stepHold_ = std::max(0.0f, stepHold_ - dt);
    if (hovering) {
        grounded_ = true;
        groundNormal_ = kWorldUp;
    }

    glm::vec3 v;
    if (grounded_) {
        v = wanted;
        if (glm::length(v) > 0) {
            // Along the slope, at the same pace over the ground as on the flat.
            const glm::vec3 n = groundNormal_;
            glm::vec3 along = v - n * glm::dot(v, n);
            const float across = glm::length(flat(along));
            if (across > 1e-4f) along *= glm::length(v) / across;
            v = along;
            const glm::vec3 dir = glm::normalize(flat(wanted));
            // Up a step in one physics step; the step after finds the feet on its tread.
            if (const float rise = stepRise(feet, dir, radius); rise > 0) {
                v.y = std::max(v.y, (rise + 0.01f) / dt);
                stepHold_ = kStepHold;
            }
        }
        // Closes the gap to the ground this step, so walking downhill never turns into hops.
        if (!hovering && ground.gap > 0.02f && v.y <= 0) v.y -= ground.gap / dt;
    } else {
        v = wanted;
        // Walking never throws the character up: leaving the ground (off a step it just
        // walked up, over the top of a ramp) it only falls.
        v.y = wasGrounded ? std::min(velocity.y, 0.0f) : velocity.y;
        if (ground.found && !standing && ground.gap <= kSkin) {
            // On ground too steep to stand on: no pushing up it, and no riding up it either.
            glm::vec3 downhill = flat(ground.normal);
            if (glm::length(downhill) > 1e-4f) {
                downhill = glm::normalize(downhill);
                const float into = glm::dot(v, downhill);
                if (into < 0) v -= downhill * into;
            }
            v.y = std::min(v.y, 0.0f);
        }
    }
    // The step adds gravity before it moves the body; on the ground that would be a slow
    // slide down every slope, so it is taken out beforehand.
    if (grounded_ && body.useGravity()) {
        if (PhysicsWorld* physics = PhysicsWorld::of(world())) v -= physics->gravity() * dt;
    }
    // A jump is taken off the ground only; asked for in the air, it is forgotten.
    if (launch_ > 0) {
        if (grounded_) {
            v.y = launch_;
            grounded_ = false;
            stepHold_ = 0;
        }
        launch_ = 0;
    }
    body.setVelocity(v);

    const bool moving = glm::length(wish_) > 1e-3f;
    setAnimation(moving, moving && wantsRun);
}

void ThirdPersonCharacter::onFrame() {
    if (!inControl()) return;
    const glm::vec3 dir = flat(wish_);
    if (glm::length(dir) < 1e-3f) return;
    const float dt = time().deltaTime();
    const glm::quat target = lookRotation(glm::normalize(dir));
    transform().setRotation(rotateTowards(transform().rotation(), target, turnSpeed * dt));
}

void ThirdPersonCharacter::setAnimation(bool moving, bool running) {
    if (moving == moving_ && running == running_) return;
    moving_ = moving;
    running_ = running;
    if (!animator_) animator_ = object().getComponentInChildren<Animator>(true);
    Animator* a = animator_.get();
    if (!a) return;
    if (!walkParameter.empty()) a->setBool(walkParameter, moving);
    if (!runParameter.empty()) a->setBool(runParameter, running);
}

}  // namespace sp
