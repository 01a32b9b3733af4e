/*
 * Makes sprites that cover a whole texture and measures a sprite in texture pixels.
 */
#include "platform/render/Sprite.h"

namespace sp {

glm::vec2 Sprite::pixelSize() const {
    if (!texture) return glm::vec2(0);
    // A 256 x 128 texture with a uvRect size of (0.5, 0.25) gives 128 x 32.
    return glm::vec2(texture->width() * uvRect.z, texture->height() * uvRect.w);
}

std::shared_ptr<Sprite> makeSprite(std::shared_ptr<Texture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    // Reads the texture's name before the next line moves the pointer away.
    s->name = name.empty() && texture ? texture->name : std::move(name);
    s->texture = std::move(texture);
    return s;
}

}  // namespace sp
