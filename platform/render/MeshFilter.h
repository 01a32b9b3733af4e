#pragma once
#include <memory>

#include "platform/core/Registry.h"
#include "platform/render/Mesh.h"

namespace sp {

// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter : public Component {
public:
    static constexpr std::string_view kTypeName = "MeshFilter";
    static void describe(TypeBuilder<MeshFilter>& t) { t.field("mesh", &MeshFilter::mesh); }

    std::shared_ptr<Mesh> mesh;
};

}  // namespace sp
