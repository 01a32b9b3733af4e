#pragma once
#include <glm/glm.hpp>

#include <cstdint>

#include <string>
#include <string_view>
#include <vector>
#include "platform/render/AssetId.h"

namespace sp {

// Axis-aligned box in some space; empty until something is put in it.
struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    bool empty = true;
    void include(const glm::vec3& p);
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

// Triangle geometry. Front faces wind clockwise seen from outside (the left-handed frame's
// convention), so a face normal is normalize(cross(b - a, c - a)). Each sub-mesh is drawn with
// the renderer's material slot of the same index.
class Mesh {
public:
    static constexpr std::string_view kAssetType = "Mesh";

    std::string name;

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    // Indices of sub-mesh 0 (all triangles when there is one sub-mesh).
    const std::vector<std::uint32_t>& triangles() const { return subMeshes_[0]; }
    const std::vector<std::uint32_t>& triangles(std::size_t subMesh) const {
        return subMeshes_[subMesh];
    }
    std::size_t subMeshCount() const { return subMeshes_.size(); }
    std::size_t triangleCount() const;

    void setVertices(std::vector<glm::vec3> v);
    void setNormals(std::vector<glm::vec3> n);
    void setUV(std::vector<glm::vec2> uv);
    void setColors(std::vector<glm::vec4> c);
    void setSubMeshCount(std::size_t n);
    void setTriangles(std::vector<std::uint32_t> indices, std::size_t subMesh = 0);
    void clear();

    // Area-weighted average of the faces around each vertex; vertices that no face uses get
    // a zero normal. Faces with zero area add nothing.
    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Checks that the lists fit together; the GL side draws nothing of a mesh that fails.
    bool validate(std::string& error) const;

    // Bumped on every change, so a GPU copy knows when to upload again.
    std::uint64_t version() const { return version_; }
    std::uint64_t uid() const { return id_.value(); }

private:
    void touch() { ++version_; }

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    Bounds bounds_;
    std::uint64_t version_ = 1;
    AssetId id_;
};

}  // namespace sp
