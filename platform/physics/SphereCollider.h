#pragma once
#include "platform/physics/Collider.h"

namespace sp {

class SphereCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "SphereCollider";
    static void describe(TypeBuilder<SphereCollider>& t);

    // Radius in the object's local space (metres), scaled by the largest scale axis.
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) override;

private:
    float radius_ = 0.5f;
};

}  // namespace sp
