/*
 * Links sprites and textures by name through the asset library: makeSprite stores the texture
 * under the sprite's name, and spriteTexture looks it up by that name.
 */
#include "platform/render/SpriteAssets.h"

#include "platform/core/Assets.h"
#include "platform/render/Texture.h"

namespace sp {

std::shared_ptr<Texture> spriteTexture(const Sprite& sprite) {
    if (sprite.texture.empty()) return nullptr;
    std::string error;
    // The reason for a failed load is dropped; callers only see null.
    return assets().load<Texture>(sprite.texture, error);
}

std::shared_ptr<Sprite> makeSprite(std::shared_ptr<Texture> texture, const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = name;
    if (texture) {
        s->pixelSize = glm::vec2(texture->width(), texture->height());
        // Renames the caller's texture itself, so everyone who holds it sees the new name. Without
        // a texture the sprite still gets its name, but nothing is stored.
        texture->name = name;
        assets().put("Texture", name, texture);
    }
    return s;
}

}  // namespace sp
