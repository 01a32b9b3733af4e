/*
 * Keeps a sphere's local radius and builds the Bullet shape from it, with the size checked both
 * when it is set and again after scaling.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/physics/BulletMath.h"

namespace sp {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>();
    t.field("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float radius) {
    if (!(std::isfinite(radius) && radius > 0)) {
        refuse("SphereCollider radius", "it must be a positive finite length");
        return;
    }
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) {
    // Mirrored axes count by size: radius 0.5 under scale (1, -3, 2) gives 1.5.
    const glm::vec3 s = glm::abs(scale);
    const float r = radius_ * std::max(s.x, std::max(s.y, s.z));
    // A valid radius can still fail here: a scale of zero on all axes gives 0, and a huge one
    // overflows to infinity.
    if (!(std::isfinite(r) && r > 0)) {
        refuse("SphereCollider radius", "it must be a positive finite length");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

}  // namespace sp
