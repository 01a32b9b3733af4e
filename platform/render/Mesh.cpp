/*
 * Holds the editing side of a mesh: setters replace whole lists and raise the version through
 * touch(). Setting vertices also refreshes the bounds, but normals are rebuilt only on request, so
 * call recalculateNormals() after both vertices and triangles are in place. Lists may disagree
 * between setter calls; validate() is where they are compared.
 */
#include "platform/render/Mesh.h"

namespace sp {

// The first point replaces both corners, since growing from the initial zeros would pull the
// origin into the box. Points (2, 3, 4) and (5, 1, 4) give min (2, 1, 4) and max (5, 3, 4).
void Bounds::include(const glm::vec3& p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const auto& s : subMeshes_) n += s.size() / 3;
    return n;
}

void Mesh::setVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    recalculateBounds();
    touch();
}
void Mesh::setNormals(std::vector<glm::vec3> n) {
    normals_ = std::move(n);
    touch();
}
void Mesh::setUV(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    touch();
}
void Mesh::setColors(std::vector<glm::vec4> c) {
    colors_ = std::move(c);
    touch();
}
void Mesh::setSubMeshCount(std::size_t n) {
    // One sub-mesh always remains because triangles() reads element 0 without checking.
    subMeshes_.resize(n < 1 ? 1 : n);
    touch();
}
void Mesh::setTriangles(std::vector<std::uint32_t> indices, std::size_t subMesh) {
    // Setting sub-mesh 2 on a new mesh makes three, with 1 left empty.
    if (subMesh >= subMeshes_.size()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh] = std::move(indices);
    touch();
}
void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = {};
    // The version goes on rising rather than restarting, so a cleared mesh still reads as changed.
    touch();
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0));
    for (const auto& tris : subMeshes_) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // Triangles with an index out of range are skipped here; validate() is what reports
            // them.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // The unnormalised cross product is twice the area, which weights the average.
            glm::vec3 f = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    }
    for (auto& v : n) {
        float len = glm::length(v);
        // The sum can also be zero when faces cancel out, such as two triangles on the same
        // corners with opposite winding; dividing then would give NaN.
        v = len > 1e-20f ? v / len : glm::vec3(0);
    }
    normals_ = std::move(n);
    touch();
}

void Mesh::recalculateBounds() {
    // Starting from empty lets the box shrink when vertices have moved inwards or gone.
    bounds_ = {};
    for (const auto& v : vertices_) bounds_.include(v);
}

bool Mesh::validate(std::string& error) const {
    const std::size_t n = vertices_.size();
    auto fits = [&](std::size_t count, const char* what) {
        // An empty list means the mesh lacks that attribute, which is allowed; otherwise there
        // must be one entry per vertex.
        if (count == 0 || count == n) return true;
        error = "mesh " + name + " has " + std::to_string(count) + " " + what + " for " +
                std::to_string(n) + " vertices";
        return false;
    };
    if (!fits(normals_.size(), "normals") || !fits(uv_.size(), "texture coordinates") ||
        !fits(colors_.size(), "colours"))
        return false;
    for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
        const auto& t = subMeshes_[s];
        if (t.size() % 3 != 0) {
            error = "mesh " + name + " sub-mesh " + std::to_string(s) + " has " +
                    std::to_string(t.size()) + " indices, not a whole number of triangles";
            return false;
        }
        // With 4 vertices the indices 0 to 3 fit, and 4 is refused.
        for (std::uint32_t i : t)
            if (i >= n) {
                error = "mesh " + name + " refers to vertex " + std::to_string(i) + " of " +
                        std::to_string(n);
                return false;
            }
    }
    return true;
}

}  // namespace sp
