#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace sp {

// A rectangle of a texture, drawn by sprite renderers in the world and by UI images.
struct Sprite {
    static constexpr std::string_view kAssetType = "Sprite";

    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec4 uvRect{0, 0, 1, 1};   // x, y, width, height in texture coordinates
    float pixelsPerUnit = 100;      // world size of the sprite = pixel size / this
    // UI: pixels kept unstretched at each edge (left, bottom, right, top) when the image is
    // drawn larger than the sprite (rounded panels and buttons).
    glm::vec4 border{0};

    glm::vec2 pixelSize() const;
    glm::vec2 worldSize() const { return pixelSize() / pixelsPerUnit; }
};

std::shared_ptr<Sprite> makeSprite(std::shared_ptr<Texture> texture, std::string name = {});

}  // namespace sp
