#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Gives the mesh collider on its object the triangles of the object's mesh filter when the
// object wakes, so a shape drawn from a primitive (a hill, a rock, a tower) stops the player
// exactly where it is drawn.
class MeshFilterCollider : public Component {
public:
    static constexpr std::string_view kTypeName = "MeshFilterCollider";
    static void describe(TypeBuilder<MeshFilterCollider>&) {}

    void onCreate() override;
};

}  // namespace sp
