#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Registry.h"

class btCollisionShape;
class btCollisionObject;

namespace sp {

class PhysicsWorld;
class Rigidbody;

// The base of every collider type. A collider belongs to the nearest rigid body on its object
// or above it; with none it is static (moving its transform from code still moves it).
// Solid colliders of a body form one compound shape; triggers are volumes that report
// entry and exit but never push anything.
class Collider : public Component {
public:
    static constexpr std::string_view kTypeName = "Collider";
    static void describe(TypeBuilder<Collider>& t);

    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space (metres).
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);
    // Sliding friction of a static collider (a floor, a wall), 0 or more; Bullet multiplies it
    // with the friction of the body that touches it. The colliders of a body slide with the
    // body's own friction (Rigidbody::friction) instead.
    float friction() const { return friction_; }
    void setFriction(float friction);
    // How much of its speed a body keeps as it bounces off a static collider, 0 (none, the
    // default) to 1 (all); Bullet multiplies it with the body's own (Rigidbody::restitution).
    // The colliders of a body bounce with the body's own instead.
    float restitution() const { return restitution_; }
    void setRestitution(float restitution);
    // The body this collider moves with, or none for a static collider.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

protected:
    // Builds the shape around the collider's centre, sized with the object's scale; null
    // (with an error line naming the object) when a size is unusable.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) = 0;
    // A mesh can only be part of a static or kinematic body.
    virtual bool isConcave() const { return false; }
    // Called by the collider types when a size changes, so the shape is rebuilt before the
    // next step or query.
    void shapeChanged();
    // Writes "<what> of <object path> refused: <why>" to the error log.
    void refuse(std::string_view what, std::string_view why) const;

    bool isTrigger_ = false;
    glm::vec3 center_{0};
    float friction_ = 0.5f;
    float restitution_ = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> proxy_;  // own collision object: statics and triggers
    Rigidbody* body_ = nullptr;                 // bound body (compound child or its trigger)
    std::uint32_t id_ = 0;
    bool dirty_ = false;
    bool inWorld_ = false;                 // registered with the physics world (live)
    int worldSlot_ = -1, dirtySlot_ = -1;  // places in the physics world's lists
    bool warnedPose_ = false;
    unsigned lastChange_ = ~0u;
    glm::vec3 lastPos_{NAN};
    glm::quat lastRot_{1, 0, 0, 0};
};

}  // namespace sp
