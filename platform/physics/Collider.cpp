/*
 * Holds a collider's settings and ties it to the physics world while it is live. onEnable() looks
 * the world up and registers, onDisable() unregisters, and the setters check a value, store it and
 * mark a registered collider dirty so the world can take the change in. A refused value is logged
 * and the old one stays.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger_);
    t.field("center", &Collider::center_);
    t.field("friction", &Collider::friction_);
    t.field("restitution", &Collider::restitution_).within(0, 1);
}

Collider::Collider() = default;

Collider::~Collider() {
    // The world unregisters a collider when it stops being live; this only covers a collider
    // freed while still registered, and then no hook may see it half destroyed.
    if (inWorld_ && physics_) physics_->removeCollider(*this, false);
}

void Collider::setTrigger(bool trigger) {
    // An unchanged value returns early, so setting it every frame does not mark the collider dirty
    // each time.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const glm::vec3& center) {
    if (!bt::finite(center)) {
        refuse("Collider center", "it is not finite");
        return;
    }
    center_ = center;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0) {
        refuse("Collider friction", "it must be 0 or more");
        return;
    }
    friction_ = friction;
    shapeChanged();
}

void Collider::setRestitution(float restitution) {
    if (!bt::restitution(restitution)) {
        refuse("Collider restitution", "it must be from 0 to 1");
        return;
    }
    restitution_ = restitution;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // While `body_` is set it answers directly. Otherwise the search climbs from this object
    // through its parents and the nearest live body wins; a disabled one is passed over, so a body
    // further up can be found.
    if (body_) return body_;
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::shapeChanged() {
    // Outside the world there is nothing to mark, so a setter then only stores its value.
    if (inWorld_ && physics_) physics_->markDirty(*this);
}

void Collider::refuse(std::string_view what, std::string_view why) const {
    logError(std::string(what) + " of " + object().path() + " refused: " + std::string(why));
}

void Collider::onEnable() {
    physics_ = PhysicsWorld::of(world());
    if (!physics_) {
        logError(type().name + " of " + object().path() + " has no physics world to join");
        return;
    }
    physics_->addCollider(*this);
}

void Collider::onDisable() {
    if (inWorld_ && physics_) physics_->removeCollider(*this, true);
}

SceneObject& Collision::object() const { return collider->object(); }
const std::string& Collision::tag() const { return collider->tag(); }

}  // namespace sp
