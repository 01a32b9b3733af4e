/*
 * Keeps a triangle mesh in local space and turns it into a Bullet shape on demand. A new mesh is
 * checked, stored and flagged as changed; the physics world later asks for the shape, which reads
 * scaled copies held here.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/physics/BulletMath.h"

namespace sp {

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    t.base<Collider>();
    t.field("vertices", &MeshCollider::vertices_);
    t.field("triangles", &MeshCollider::triangles_);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

bool MeshCollider::usable(const std::vector<glm::vec3>& v, const std::vector<int>& t) const {
    if (v.empty() || t.empty() || t.size() % 3 != 0) {
        refuse("MeshCollider mesh", "it needs vertices and three indices per triangle");
        return false;
    }
    for (const glm::vec3& p : v)
        if (!bt::finite(p)) {
            refuse("MeshCollider mesh", "a vertex is not finite");
            return false;
        }
    for (int i : t)
        if (i < 0 || static_cast<std::size_t>(i) >= v.size()) {
            refuse("MeshCollider mesh", "a triangle index is out of range");
            return false;
        }
    return true;
}

bool MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
    // Checked before either move, so a refused mesh leaves the old one in place.
    if (!usable(vertices, triangles)) return false;
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    shapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale) {
    // Checked again, since the described fields can be filled without setMesh.
    if (!usable(vertices_, triangles_)) return nullptr;
    // The old shape (if any) still points into the arrays; the world frees it before this
    // build is installed, so the arrays are swapped in fresh.
    std::vector<float> scaled;
    scaled.reserve(vertices_.size() * 3);
    for (const glm::vec3& p : vertices_) {
        const glm::vec3 s = p * scale;
        scaled.insert(scaled.end(), {s.x, s.y, s.z});
    }
    scaled_ = std::move(scaled);
    // A copy, so setMesh can replace triangles_ while the current shape still reads indices_.
    indices_ = triangles_;
    // Bullet keeps these pointers rather than the data: 36 indices make 12 triangles, and both
    // strides are three tightly packed values.
    array_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), 3 * int(sizeof(int)),
        static_cast<int>(vertices_.size()), scaled_.data(), 3 * int(sizeof(float)));
    // The shape does not own array_, so the member must outlive it.
    return std::make_unique<btBvhTriangleMeshShape>(array_.get(), true);
}

}  // namespace sp
