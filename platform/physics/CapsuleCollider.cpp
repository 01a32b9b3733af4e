/*
 * Holds a capsule's radius, total height and axis, and builds the matching Bullet capsule at the
 * object's scale. The setters refuse bad values and keep the old ones; makeShape() checks again,
 * since the described fields are bound to the members directly.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

#include "platform/physics/BulletMath.h"

namespace sp {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>();
    t.field("radius", &CapsuleCollider::radius_);
    t.field("height", &CapsuleCollider::height_);
    t.field("direction", &CapsuleCollider::direction_);
    t.op<float>("SetHeight", &CapsuleCollider::setHeight);
}

namespace {
bool positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

void CapsuleCollider::setRadius(float radius) {
    if (!positive(radius)) {
        refuse("CapsuleCollider radius", "it must be a positive finite length");
        return;
    }
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (!positive(height)) {
        refuse("CapsuleCollider height", "it must be a positive finite length");
        return;
    }
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < X || axis > Z) {
        refuse("CapsuleCollider direction", "it must be 0 (X), 1 (Y) or 2 (Z)");
        return;
    }
    direction_ = axis;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) {
    // The direction is checked before it is used as an index into the scale below.
    if (!positive(radius_) || !positive(height_) || direction_ < X || direction_ > Z) {
        refuse("CapsuleCollider", "radius and height must be positive, direction 0 to 2");
        return nullptr;
    }
    const glm::vec3 s = glm::abs(scale);
    const float along = s[direction_];
    // A capsule's cross-section stays round, so the larger of the two sideways scales is used.
    // Radius 0.5 and height 2 along Y at scale (1, 2, 3) give r = 1.5, h = 4 and a straight part
    // of 1.
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    const float r = radius_ * across;
    const float h = height_ * along;
    if (!positive(r) || !positive(h)) {
        refuse("CapsuleCollider", "its scaled size is not a positive length");
        return nullptr;
    }
    // Bullet measures the straight part only; a height under two radii leaves a sphere.
    const float straight = std::max(0.0f, h - 2 * r);
    // Bullet has a class for each axis; the plain one runs along Y.
    switch (direction_) {
        case X: return std::make_unique<btCapsuleShapeX>(r, straight);
        case Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

}  // namespace sp
