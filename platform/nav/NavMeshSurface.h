#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

struct NavGeometry;

// Marks an object's shape as ground for the navigation mesh (or, not walkable, as something
// that blocks it). The shape is a box, or a triangle list when one is given, in the object's
// local space. A box is solid; a triangle list is surfaces only. The mesh is built from the
// surfaces live when it is built; moving a surface afterwards does not move the mesh.
class NavMeshSurface : public Component {
public:
    static constexpr std::string_view kTypeName = "NavMeshSurface";
    static void describe(TypeBuilder<NavMeshSurface>& t);

    // Box size in local metres; used when `vertices` is empty.
    glm::vec3 size{1, 1, 1};
    // Box centre in local metres.
    glm::vec3 center{0, 0, 0};
    // Local vertices of a triangle list; replaces the box when not empty.
    std::vector<glm::vec3> vertices;
    // Three vertex indices per triangle.
    std::vector<int> triangles;
    // Ground agents walk on (true) or a shape that only blocks them (false).
    bool walkable = true;
    // Takes its shapes from the solid colliders on its object and below it that nothing moves
    // (no rigid body), instead of its own box: a park built for physics is then ground and
    // walls for the navigation mesh too. Boxes are solid blocks whose tops are ground, meshes
    // are surfaces whose slope decides, spheres and capsules count as their bounding boxes.
    bool fromColliders = false;

    void onEnable() override;
    void onDisable() override;

    // Appends this surface's triangles in world space; false (and an error line naming the
    // object) when the shape is unusable, in which case nothing is appended.
    bool collect(NavGeometry& out) const;

private:
    bool collectColliders(NavGeometry& out) const;
};

}  // namespace sp
