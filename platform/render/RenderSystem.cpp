/*
 * Reports the screen size and forwards picture requests to the installed callback, refusing early
 * with a reason and leaving the pixels untouched.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/World.h"

namespace sp {

glm::vec2 screenSize(const World& world) {
    // A 0 x 0 screen comes back as 1 x 1, so callers can divide by either side.
    if (auto* r = world.system<RenderSystem>())
        return glm::vec2(glm::max(r->screen, glm::ivec2(1)));
    return {1280, 720};
}

bool RenderSystem::takePicture(const Camera& camera, glm::ivec2 size,
                               std::vector<std::uint8_t>& rgba, std::string& error) const {
    if (!pictureTaker) {
        error = "nothing draws the world in this run (no window)";
        return false;
    }
    if (size.x < 1 || size.y < 1) {
        error = "the picture has no size";
        return false;
    }
    return pictureTaker(camera, size, rgba, error);
}

}  // namespace sp
