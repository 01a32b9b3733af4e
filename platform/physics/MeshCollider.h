#pragma once
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace sp {

// A triangle mesh for static scenery (or a kinematic body); dynamic bodies need convex shapes.
class MeshCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "MeshCollider";
    static void describe(TypeBuilder<MeshCollider>& t);

    MeshCollider();
    ~MeshCollider() override;

    // Vertices in the object's local space and three indices per triangle. Refused (nothing
    // changes) when empty, not a whole number of triangles, out of range or not finite.
    bool setMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) override;
    bool isConcave() const override { return true; }

private:
    bool usable(const std::vector<glm::vec3>& v, const std::vector<int>& t) const;

    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    // What the built shape points into; kept until the next build.
    std::vector<float> scaled_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> array_;
};

}  // namespace sp
