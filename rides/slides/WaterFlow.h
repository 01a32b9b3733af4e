#pragma once
#include <memory>

#include "platform/core/Registry.h"

namespace sp {

class Material;

// Water running down a slide: the mesh's texture scrolls along the channel.
class WaterFlow : public Component {
public:
    static constexpr std::string_view kTypeName = "WaterFlow";
    static void describe(TypeBuilder<WaterFlow>& t);

    // This mesh's own material (so other meshes sharing it keep still).
    std::shared_ptr<Material> mat;
    // Current vertical texture offset.
    float y = 0;
    float speed = 1;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sp
