/*
 * Gives the world's screen size as floats, raising each side to at least 1 so that callers may
 * divide by it.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/World.h"

namespace sp {

glm::vec2 screenSize(const World& world) {
    if (auto* r = world.system<RenderSystem>())
        return glm::vec2(glm::max(r->screen, glm::ivec2(1)));
    return {1280, 720};
}

}  // namespace sp
