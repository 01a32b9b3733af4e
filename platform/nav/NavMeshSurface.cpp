/*
 * Supplies one object's ground and obstacles to the navigation mesh, as triangles and solid
 * volumes in world space. A surface is registered with Navigation while it is enabled. collect
 * appends to the caller's geometry from one source: the colliders of the object and its children
 * if fromColliders is set, else the surface's own triangles if it has vertices, else a box. Boxes
 * from either route go through addBox. Bad triangle lists, vertices or box sizes are logged and
 * refused before anything is added, so a refused surface leaves the geometry as it was.
 */
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace sp {

void NavMeshSurface::describe(TypeBuilder<NavMeshSurface>& t) {
    t.field("size", &NavMeshSurface::size);
    t.field("center", &NavMeshSurface::center);
    t.field("vertices", &NavMeshSurface::vertices);
    t.field("triangles", &NavMeshSurface::triangles);
    t.field("walkable", &NavMeshSurface::walkable);
    t.field("fromColliders", &NavMeshSurface::fromColliders);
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

namespace {
// A solid box through `toWorld`: its top is ground (if walkable), its sides are walls, and its
// inside is no hollow room.
void addBox(NavGeometry& out, const glm::mat4& toWorld, const glm::vec3& center,
            const glm::vec3& size, bool walkable) {
    const glm::vec3 h = size * 0.5f;
    glm::vec3 c[8];
    // Bits 0, 1 and 2 of i choose the x, y and z side, so corner 5 is at +x, -y, +z. kFaces
    // depends on this numbering; its first row is the top.
    for (int i = 0; i < 8; ++i)
        c[i] =
            glm::vec3(toWorld * glm::vec4(center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y,
                                                             i & 4 ? h.z : -h.z),
                                          1));
    static constexpr int kFaces[6][4] = {{2, 3, 7, 6}, {0, 4, 5, 1}, {0, 2, 6, 4},
                                         {1, 5, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // All six faces carry the same flag. On an upright box the slope test later rules out the
    // sides, and the volume added below clears the underside.
    for (const auto& f : kFaces) {
        out.addTriangle(c[f[0]], c[f[1]], c[f[2]], walkable);
        out.addTriangle(c[f[0]], c[f[2]], c[f[3]], walkable);
    }
    out.addVolume(std::vector<glm::vec3>(std::begin(c), std::end(c)), walkable);
}
}  // namespace

bool NavMeshSurface::collectColliders(NavGeometry& out) const {
    for (const Collider* c : object().getComponentsInChildren<Collider>()) {
        // Triggers can be walked through and rigidbodies can move, so neither counts as fixed
        // ground or wall.
        if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
        const glm::mat4 toWorld = c->transform().localToWorldMatrix();
        if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
            addBox(out, toWorld, box->center(), box->size(), walkable);
        } else if (const auto* ball = dynamic_cast<const SphereCollider*>(c)) {
            // A ball stands in as its bounding cube: radius 0.5 gives a cube 1 m wide.
            addBox(out, toWorld, ball->center(), glm::vec3(ball->radius() * 2), walkable);
        } else if (const auto* cap = dynamic_cast<const CapsuleCollider*>(c)) {
            glm::vec3 size(cap->radius() * 2);
            // direction() is the index of the capsule's long axis. The length never drops below
            // the diameter: radius 0.5 with height 0.6 still gives 1.
            size[cap->direction()] = std::max(cap->height(), cap->radius() * 2);
            addBox(out, toWorld, cap->center(), size, walkable);
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
            const auto& v = mesh->vertices();
            const auto& t = mesh->triangles();
            auto at = [&](int i) { return glm::vec3(toWorld * glm::vec4(v[std::size_t(i)], 1)); };
            // The i + 2 bound leaves out an incomplete triple at the end of the list.
            for (std::size_t i = 0; i + 2 < t.size(); i += 3)
                out.addTriangle(at(t[i]), at(t[i + 1]), at(t[i + 2]), walkable);
        }
    }
    // Finding no usable collider is no error; nothing is added then.
    return true;
}

bool NavMeshSurface::collect(NavGeometry& out) const {
    if (fromColliders) return collectColliders(out);
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    // Returns false so that each failed check can log and leave in one statement.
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
    // NaN would slip through the <= 0 tests, so finite() has to be asked as well.
    if (!finite(size) || !finite(center) || size.x <= 0 || size.y <= 0 || size.z <= 0)
        return refuse("the box size must be positive");
    addBox(out, toWorld, center, size, walkable);
    return true;
}

}  // namespace sp
