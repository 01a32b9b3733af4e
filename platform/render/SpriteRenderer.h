#pragma once
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"

namespace sp {

// Draws a sprite as a quad in the object's XY plane, facing -Z, sized by the sprite's world
// size (100 pixels to the metre), tinted by `color`. Without a material it uses the engine's
// blended sprite material.
class SpriteRenderer : public Renderer {
public:
    static constexpr std::string_view kTypeName = "SpriteRenderer";
    static void describe(TypeBuilder<SpriteRenderer>& t) {
        t.base<Renderer>();
        t.field("sprite", &SpriteRenderer::sprite);
        t.field("color", &SpriteRenderer::color);
        t.field("flipX", &SpriteRenderer::flipX);
        t.field("flipY", &SpriteRenderer::flipY);
    }

    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1};
    bool flipX = false;
    bool flipY = false;
};

}  // namespace sp
