/*
 * Describes a box by its edge lengths and turns it into a Bullet box shape at the object's scale.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"

namespace sp {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>();
    // Bound to the member, not to setSize(), so makeShape() checks the size again.
    t.field("size", &BoxCollider::size_);
}

namespace {
bool usable(const glm::vec3& s) { return bt::finite(s) && s.x > 0 && s.y > 0 && s.z > 0; }
}  // namespace

void BoxCollider::setSize(const glm::vec3& size) {
    if (!usable(size)) {
        refuse("BoxCollider size", "every edge must be a positive finite length");
        return;
    }
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) {
    // Bullet takes half edges; abs() allows mirrored scales. Size (2, 1, 4) at scale (1, -2, 1)
    // gives (1, 1, 2).
    const glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
    if (!usable(half)) {
        refuse("BoxCollider size", "every edge must be a positive finite length");
        return nullptr;
    }
    auto shape = std::make_unique<btBoxShape>(bt::vec(half));
    // The default margin would round off the corners of thin boxes (floors, walls).
    shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

}  // namespace sp
