#pragma once
#include "platform/physics/Collider.h"

namespace sp {

class BoxCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& t);

    // Edge lengths in the object's local space (metres); every one must be positive.
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) override;

private:
    glm::vec3 size_{1};
};

}  // namespace sp
