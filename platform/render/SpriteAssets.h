#pragma once
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace sp {

class Texture;

// Sprites name their texture; these tie the two together through the asset library.
// The texture a sprite is cut from, or nothing when no texture of that name loads.
std::shared_ptr<Texture> spriteTexture(const Sprite& sprite);
// A sprite covering all of `texture`, which is put in the asset library under `name`.
std::shared_ptr<Sprite> makeSprite(std::shared_ptr<Texture> texture, const std::string& name);

// World size of a sprite drawn by a sprite renderer: 100 pixels to the metre.
inline constexpr float kSpritePixelsPerMetre = 100;

}  // namespace sp
