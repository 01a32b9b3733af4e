#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace sp {

// A picture for images and sprite renderers: a region of a texture, by name. The renderer
// owns the pixels and registers the loader for this asset type.
struct Sprite {
    static constexpr std::string_view kAssetType = "Sprite";

    std::string name;
    std::string texture;    // texture asset the region is cut from
    glm::vec2 uvMin{0.0f};  // region in the texture, 0..1
    glm::vec2 uvMax{1.0f};
    glm::vec2 pixelSize{0.0f};  // native size, for "set native size"
    // Pixels kept unstretched at each edge (left, bottom, right, top) when a sliced image
    // is drawn larger than the sprite: rounded panels and buttons.
    glm::vec4 border{0.0f};
};

}  // namespace sp
