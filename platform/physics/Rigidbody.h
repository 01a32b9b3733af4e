#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Registry.h"

class btRigidBody;
class btCompoundShape;
class btEmptyShape;

namespace sp {

class Collider;
class PhysicsWorld;

enum class ForceMode : int {
    Force,           // newtons, spread over the next step
    Acceleration,    // metres per second squared, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// The bit set of frozen axes, with the values scenes store.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

template <>
struct EnumNames<RigidbodyConstraints> {
    static constexpr const char* type = "RigidbodyConstraints";
    static constexpr bool flags = true;
    static constexpr EnumName values[] = {
        {"FreezePositionX", 2},  {"FreezePositionY", 4},  {"FreezePositionZ", 8},
        {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64},
        {"FreezePosition", 14},  {"FreezeRotation", 112}, {"FreezeAll", 126},
    };
};

// A body moved by the physics step. Dynamic bodies write their pose back to their transform
// after every step; kinematic ones follow their transform (and so any parent that moves it).
// Moving a dynamic body's transform from code teleports it.
class Rigidbody : public Component {
public:
    static constexpr std::string_view kTypeName = "Rigidbody";
    static void describe(TypeBuilder<Rigidbody>& t);

    Rigidbody();
    ~Rigidbody() override;

    // Kilograms; must be positive.
    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear damping per second: each step keeps 1 / (1 + step × drag) of the velocity.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    // Sliding friction against what the body touches (Bullet multiplies both sides'), 0 or
    // more. A walking character has none, so it can neither cling to a wall nor be held back.
    float friction() const { return friction_; }
    void setFriction(float friction);
    // How much of its speed the body keeps as it bounces, 0 (none, the default) to 1 (all);
    // Bullet multiplies it with what it touches (Collider::restitution).
    float restitution() const { return restitution_; }
    void setRestitution(float restitution);
    // RigidbodyConstraints bits; unknown bits are dropped.
    int constraints() const { return constraints_; }
    void setConstraints(int bits);
    // Drawn between physics steps: every frame its transform is put between the poses of the
    // last two steps, by how far time has gone toward the next one, so it moves smoothly on a
    // display faster than the 50 steps a second. What the frame sees then trails the
    // simulation by up to one step; physics-step hooks and the simulation keep the true pose,
    // and a move from code still lands at once. A kinematic body is drawn between the places
    // physics-step hooks put it (a lift moved in steps); moved in frames, it is drawn as moved.
    bool interpolate() const { return interpolate_; }
    void setInterpolate(bool on);
    // Moves it as code moves any body (the simulation has it there at once, with no sweep),
    // but, from a physics-step hook, a body that interpolates is drawn gliding there from
    // where that step found it: for code that carries a free body along a path step by step
    // (a cart on a rail), which would otherwise be drawn standing still on some frames.
    void glideTo(const glm::vec3& position, const glm::quat& rotation);

    // Metres per second, world axes. Refused when not finite.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // World-axis force and torque; the relative ones are in the body's own axes.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // The body's pose as the last step left it (or its transform before the first).
    glm::vec3 position() const;
    glm::quat rotation() const;
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void applyProperties();
    void applyDrag();
    bool refuseNonFinite(const glm::vec3& v, std::string_view what) const;
    // Lets go of the colliders' shapes and leaves the body shapeless (the one empty shape
    // every body shares).
    void dropShapes();
    static btEmptyShape* emptyShape();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = kFreezeNone;
    float friction_ = 0.5f;
    float restitution_ = 0;
    bool interpolate_ = false;

    // Made only for a body of several colliders or an off-centre one: most bodies are one
    // centred collider, and the solver walks them faster packed closer in memory.
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsWorld* physics_ = nullptr;
    std::vector<Collider*> solids_;  // compound children, by child index
    std::vector<Collider*> bound_;   // every collider bound to this body (solids and triggers)
    bool dirty_ = false;
    bool inWorld_ = false;                 // registered with the physics world (live)
    int worldSlot_ = -1, dirtySlot_ = -1;  // places in the physics world's lists
    bool added_ = false;                   // in the Bullet world
    bool wasKinematic_ = false;            // kinematic when last added to the world
    bool warnedPose_ = false;
    unsigned lastChange_ = ~0u;
    glm::vec3 lastPos_{NAN};
    glm::quat lastRot_{1, 0, 0, 0};
    glm::vec3 preStepVelocity_{0};
    // Drawing between steps, all in local values (exact, whatever the parents do): the pose
    // the last step started from, the one the simulation holds now, and the one drawn.
    bool drawn_ = false;  // the transform holds the drawn pose, not the simulation's
    bool glide_ = false;  // moved by glideTo in this step's hooks
    glm::vec3 fromPos_{0}, truePos_{0}, drawnPos_{0};
    glm::quat fromRot_{1, 0, 0, 0}, trueRot_{1, 0, 0, 0}, drawnRot_{1, 0, 0, 0};
    // Where this step's hooks found it (a glide is drawn from there).
    glm::vec3 hookPos_{0};
    glm::quat hookRot_{1, 0, 0, 0};
};

}  // namespace sp
