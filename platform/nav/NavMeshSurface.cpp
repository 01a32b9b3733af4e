#include "platform/nav/NavMeshSurface.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"

namespace sp {

void NavMeshSurface::describe(TypeBuilder<NavMeshSurface>& t) {
    t.field("size", &NavMeshSurface::size);
    t.field("center", &NavMeshSurface::center);
    t.field("vertices", &NavMeshSurface::vertices);
    t.field("triangles", &NavMeshSurface::triangles);
    t.field("walkable", &NavMeshSurface::walkable);
}

void NavMeshSurface::onEnable() {
    if (Navigation* nav = world().system<Navigation>()) nav->addSurface(*this);
}

void NavMeshSurface::onDisable() {
    if (Navigation* nav = world().system<Navigation>()) nav->removeSurface(*this);
}

namespace {
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool NavMeshSurface::collect(NavGeometry& out) const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    auto refuse = [&](const char* why) {
        logError("NavMeshSurface on '" + object().path() + "': " + why + "; left out of the mesh");
        return false;
    };
    auto world = [&](const glm::vec3& p) { return glm::vec3(toWorld * glm::vec4(p, 1)); };

    if (!vertices.empty()) {
        if (triangles.empty() || triangles.size() % 3 != 0)
            return refuse("the triangle list needs three indices per triangle");
        for (int i : triangles)
            if (i < 0 || i >= static_cast<int>(vertices.size()))
                return refuse("a triangle refers to a vertex that does not exist");
        for (const glm::vec3& v : vertices)
            if (!finite(v)) return refuse("a vertex is not a finite number");
        for (std::size_t i = 0; i < triangles.size(); i += 3)
            out.addTriangle(world(vertices[triangles[i]]), world(vertices[triangles[i + 1]]),
                            world(vertices[triangles[i + 2]]), walkable);
        return true;
    }
    if (!finite(size) || !finite(center) || size.x <= 0 || size.y <= 0 || size.z <= 0)
        return refuse("the box size must be positive");
    // The whole box, filled: its top is ground (if walkable), its sides are walls, and its
    // inside is no hollow room.
    const glm::vec3 h = size * 0.5f;
    glm::vec3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = world(center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    static constexpr int kFaces[6][4] = {{2, 3, 7, 6}, {0, 4, 5, 1}, {0, 2, 6, 4},
                                         {1, 5, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        out.addTriangle(c[f[0]], c[f[1]], c[f[2]], walkable);
        out.addTriangle(c[f[0]], c[f[2]], c[f[3]], walkable);
    }
    out.addVolume(std::vector<glm::vec3>(std::begin(c), std::end(c)), walkable);
    return true;
}

}  // namespace sp
