#pragma once
#include "platform/render/Renderer.h"

namespace sp {

class Mesh;

// Draws the mesh of the object's mesh filter, sub-mesh i with material slot i (the last
// slot serves any sub-meshes beyond the slots).
class MeshRenderer : public Renderer {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    static void describe(TypeBuilder<MeshRenderer>& t) { t.base<Renderer>(); }

    Mesh* mesh() const;
};

}  // namespace sp
