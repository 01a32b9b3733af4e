/*
 * Keeps one Bullet body in step with a component's settings. Mass, drag, friction, constraints and
 * the like live in plain fields, and applyProperties writes them all to the Bullet body together,
 * while velocities, forces and sleep are read from and written to that body directly. The body is
 * created in the constructor, so it can hold settings before onEnable hands it to the PhysicsWorld
 * and after onDisable takes it out. Pose is shared with the world: between steps the transform may
 * hold a drawn pose, so position and rotation prefer the simulation's.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace sp {

// Fields bound by member pointer are written without running their setters. That is why
// applyProperties masks the constraints and checks the restitution again, and bulletDamping
// rechecks the drag.
void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass_);
    t.field("drag", &Rigidbody::drag_);
    t.field("angularDrag", &Rigidbody::angularDrag_);
    t.field("useGravity", &Rigidbody::useGravity_);
    t.field("isKinematic", &Rigidbody::isKinematic_);
    t.field("constraints", &Rigidbody::constraints_, flagsOf<RigidbodyConstraints>());
    t.field("friction", &Rigidbody::friction_);
    t.field("restitution", &Rigidbody::restitution_).within(0, 1);
    t.field("interpolate", &Rigidbody::interpolate_);
    t.op<bool>("SetKinematic", &Rigidbody::setKinematic);
    t.op<bool>("SetUseGravity", &Rigidbody::setUseGravity);
    t.op<bool>("SetInterpolate", &Rigidbody::setInterpolate);
}

// Shared by bodies that have no solid collider, and also compared by address in applyProperties to
// tell that there is no real shape to measure.
btEmptyShape* Rigidbody::emptyShape() {
    // Never freed: a body torn down at exit, after the statics, still points at it.
    static btEmptyShape* const empty = new btEmptyShape();
    return empty;
}

void Rigidbody::dropShapes() {
    // Taken from the end, so the remaining indices stay valid as the count shrinks.
    if (compound_)
        while (compound_->getNumChildShapes() > 0)
            compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
    body_->setCollisionShape(emptyShape());
}

Rigidbody::Rigidbody() {
    // There is no motion state, so poses are exchanged through the body's world transform. The
    // inertia here is a placeholder until applyProperties works out the real one.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape(),
                                                  btVector3(0.1f, 0.1f, 0.1f));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    // Bullet's default thresholds put slowly rolling balls to sleep mid-roll.
    body_->setSleepingThresholds(0.05f, 0.05f);
}

Rigidbody::~Rigidbody() {
    if (inWorld_ && physics_) physics_->removeBody(*this);
    // Children point at the colliders' shapes; let go of them before anything is freed.
    dropShapes();
}

void Rigidbody::onEnable() {
    physics_ = PhysicsWorld::of(world());
    // Without a world the body still exists, and applyDrag and applyProperties fall back to a 0.02
    // step and standard gravity.
    if (!physics_) {
        logError("Rigidbody of " + object().path() + " has no physics world to join");
        return;
    }
    physics_->addBody(*this);
}

void Rigidbody::onDisable() {
    if (!inWorld_ || !physics_) return;
    // Left where the simulation has it, not a step behind.
    physics_->settle(*this);
    physics_->removeBody(*this);
}

void Rigidbody::setInterpolate(bool on) {
    interpolate_ = on;
    // Without settling, the transform would be left at the last drawn pose, between two steps,
    // with nothing drawing it onward.
    if (!on && inWorld_ && physics_) physics_->settle(*this);
}

void Rigidbody::glideTo(const glm::vec3& position, const glm::quat& rotation) {
    transform().setPositionAndRotation(position, rotation);
    // The transform moves at once either way. Only a move made during a physics step by an
    // interpolating body is marked to be glided.
    if (interpolate_ && time().inPhysicsStep()) glide_ = true;
}

// Returns true when the value was refused, so callers return at once. A single NaN handed to the
// solver would spread to whatever the body touches.
bool Rigidbody::refuseNonFinite(const glm::vec3& v, std::string_view what) const {
    if (bt::finite(v)) return false;
    logError(std::string(what) + " of " + object().path() + " refused: it is not finite");
    return true;
}

namespace {
bool validAmount(float v) { return std::isfinite(v) && v >= 0; }
}  // namespace

void Rigidbody::setMass(float mass) {
    // Zero is refused too, because Bullet takes a mass of 0 to mean a body that cannot be moved.
    if (!(std::isfinite(mass) && mass > 0)) {
        logError("Rigidbody mass of " + object().path() + " refused: it must be positive");
        return;
    }
    mass_ = mass;
    applyProperties();
}

void Rigidbody::setDrag(float drag) {
    if (!validAmount(drag)) {
        logError("Rigidbody drag of " + object().path() + " refused: it must be 0 or more");
        return;
    }
    drag_ = drag;
    applyDrag();
}

void Rigidbody::setAngularDrag(float drag) {
    if (!validAmount(drag)) {
        logError("Rigidbody angular drag of " + object().path() + " refused: it must be 0 or more");
        return;
    }
    angularDrag_ = drag;
    applyDrag();
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    applyProperties();
    // A sleeping body is not integrated, so it would hang in place after gravity came on.
    wakeUp();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // The broadphase group changes with the kind of body, so it goes out and back in.
    if (inWorld_ && physics_) physics_->markDirty(*this);
}

void Rigidbody::setFriction(float friction) {
    if (!validAmount(friction)) {
        logError("Rigidbody friction of " + object().path() + " refused: it must be 0 or more");
        return;
    }
    friction_ = friction;
    applyProperties();
}

void Rigidbody::setRestitution(float restitution) {
    if (!bt::restitution(restitution)) {
        logError("Rigidbody restitution of " + object().path() +
                 " refused: it must be from 0 to 1");
        return;
    }
    restitution_ = restitution;
    applyProperties();
}

void Rigidbody::setConstraints(int bits) {
    // Bits outside the known axes are dropped.
    constraints_ = bits & kFreezeAll;
    applyProperties();
}

glm::vec3 Rigidbody::velocity() const { return bt::vec(body_->getLinearVelocity()); }

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (refuseNonFinite(v, "Rigidbody velocity")) return;
    // The factor is 0 on frozen axes and 1 elsewhere: with X frozen, (5, 2, 0) becomes (0, 2, 0).
    body_->setLinearVelocity(bt::vec(v) * body_->getLinearFactor());
    wakeUp();
}

glm::vec3 Rigidbody::angularVelocity() const { return bt::vec(body_->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (refuseNonFinite(w, "Rigidbody angular velocity")) return;
    body_->setAngularVelocity(bt::vec(w) * body_->getAngularFactor());
    wakeUp();
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (refuseNonFinite(force, "Rigidbody force")) return;
    if (isKinematic_) return;  // kinematic bodies go where their transform says
    const btVector3 f = bt::vec(force);
    // With mass 2 and a value of 10 over a 0.02 step, Force adds 10 / 2 × 0.02 = 0.1 m/s and
    // Acceleration 0.2, both when the world steps. Impulse adds 5 and VelocityChange 10, both at
    // once.
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    wakeUp();
}

void Rigidbody::addRelativeForce(const glm::vec3& force, ForceMode mode) {
    if (refuseNonFinite(force, "Rigidbody force")) return;
    // Turned by the simulated rotation, so a drawn pose does not skew the direction.
    addForce(rotation() * force, mode);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (refuseNonFinite(torque, "Rigidbody torque")) return;
    if (isKinematic_) return;
    const btVector3 t = bt::vec(torque);
    const btVector3& factor = body_->getAngularFactor();
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Acceleration: {
            // An angular acceleration for one step, whatever the inertia.
            const float dt = time().fixedDeltaTime;
            // Written straight to the velocity, since undoing the inertia would need the full
            // tensor. 10 rad/s² over a 0.02 step adds 0.2 rad/s immediately.
            body_->setAngularVelocity(body_->getAngularVelocity() + t * factor * dt);
            break;
        }
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * factor);
            break;
    }
    wakeUp();
}

void Rigidbody::addRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    if (refuseNonFinite(torque, "Rigidbody torque")) return;
    addTorque(rotation() * torque, mode);
}

glm::vec3 Rigidbody::position() const {
    // Until the body is added, its Bullet transform has not taken the object's pose, so the
    // transform answers instead.
    return added_ ? bt::vec(body_->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return added_ ? bt::quat(body_->getWorldTransform().getRotation()) : transform().rotation();
}

bool Rigidbody::isSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
    // Forced activation also restarts Bullet's sleep timer. Kinematic bodies are kept awake by
    // applyProperties and need none of this.
    if (!isKinematic_) body_->activate(true);
}

namespace {
// Bullet keeps (1 - damping) to the power of the step each step; this is the damping that
// keeps 1 / (1 + step × drag), the drag's own rule, exactly.
float bulletDamping(float drag, float step) {
    if (!validAmount(drag) || drag == 0 || !(step > 0)) return 0;
    // For drag 1 and step 0.02, kept is 1.02 to the power -50, about 0.372, giving a damping of
    // 0.628. Bullet then keeps 0.372 to the power 0.02 = 1 / 1.02 each step.
    const double kept = std::pow(1.0 + double(step) * drag, -1.0 / double(step));
    return static_cast<float>(1.0 - kept);
}
}  // namespace

void Rigidbody::applyDrag() {
    // The damping depends on the step length, so it holds only for the step it was worked out
    // with.
    const float step = physics_ ? physics_->dragStep() : 0.02f;
    body_->setDamping(bulletDamping(drag_, step), bulletDamping(angularDrag_, step));
}

// Rewrites the Bullet body from the fields, so it can be called after any of them changes. Mass
// goes in before gravity because Bullet stores gravity as a force, multiplied by the mass set at
// that moment.
void Rigidbody::applyProperties() {
    btRigidBody& b = *body_;
    if (isKinematic_) {
        b.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps(0) marks the body static, and the world would then never move it.
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Stays zero when there is no real shape, which selects the ball's value below: 0.4 × mass
        // × 0.5² = 0.1 × mass on each axis.
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = b.getCollisionShape();
        if (shape && shape != emptyShape()) shape->calculateLocalInertia(mass_, inertia);
        // A body with no solid collider still turns, as a half-metre ball would.
        if (inertia.isZero()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass_;
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(mass_, inertia);
        // Leaving the kinematic state must be forced, as Bullet's ordinary setter will not replace
        // DISABLE_DEACTIVATION. Otherwise the body could never sleep again.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    }
    // A scene writes the field directly; what no axis stands for goes here.
    constraints_ &= kFreezeAll;
    const int c = constraints_;
    // Freezing position X and Z, for example, gives (0, 1, 0), leaving only vertical movement.
    const btVector3 linear(c & kFreezePositionX ? 0.f : 1.f, c & kFreezePositionY ? 0.f : 1.f,
                           c & kFreezePositionZ ? 0.f : 1.f);
    const btVector3 angular(c & kFreezeRotationX ? 0.f : 1.f, c & kFreezeRotationY ? 0.f : 1.f,
                            c & kFreezeRotationZ ? 0.f : 1.f);
    b.setLinearFactor(linear);
    b.setAngularFactor(angular);
    // A frozen axis also stops what the body was already doing along it.
    b.setLinearVelocity(b.getLinearVelocity() * linear);
    b.setAngularVelocity(b.getAngularVelocity() * angular);
    applyDrag();
    b.setFriction(friction_);
    // A scene writes the field directly; an unusable value bounces as the default does.
    b.setRestitution(bt::restitution(restitution_) ? restitution_ : 0.0f);
    const glm::vec3 g = physics_ ? physics_->gravity() : glm::vec3(0, -9.81f, 0);
    // The flag matters as well as the value: without it, Bullet's world would overwrite a zero
    // gravity with its own when the body is added.
    if (useGravity_) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(bt::vec(g));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    // setMassProps changes only the local inertia. This turns it to the current orientation, so a
    // torque impulse before the next step uses the new values.
    b.updateInertiaTensor();
}

}  // namespace sp
