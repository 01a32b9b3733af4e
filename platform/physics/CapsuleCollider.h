#pragma once
#include "platform/physics/Collider.h"

namespace sp {

class CapsuleCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "CapsuleCollider";
    static void describe(TypeBuilder<CapsuleCollider>& t);

    enum Direction : int { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void setRadius(float radius);
    // Total length from cap to cap (metres); below twice the radius the capsule is a sphere.
    float height() const { return height_; }
    void setHeight(float height);
    // Local axis the capsule runs along: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void setDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = Y;
};

}  // namespace sp
