#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/render/Material.h"

namespace sp {

// Scrolls its mesh's main texture downward, wrapping every two lengths: the moving arrows on
// signs and floors.
class Arrow : public Component {
public:
    static constexpr std::string_view kTypeName = "Arrow";
    static void describe(TypeBuilder<Arrow>& t);

    // The mesh's own material, taken on the first frame.
    std::shared_ptr<Material> mat;
    // Vertical texture offset now.
    float y = 0;
    // Horizontal texture offset, held.
    float x = 0;
    // Texture lengths per second.
    float speed = 1;

    static constexpr float kWrap = -2;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sp
