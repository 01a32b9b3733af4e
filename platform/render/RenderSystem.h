#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/render/RenderQuality.h"

namespace sp {

class Camera;
class World;

// The renderer's place in the world: the size of the screen in pixels (set by the window,
// fixed in headless runs) that cameras and canvases measure against, the quality to draw at,
// and the last frame's figures.
class RenderSystem : public WorldSystem {
public:
    glm::ivec2 screen{1280, 720};
    // The player's quality setting; the window run draws by it.
    QualityPreset quality = QualityPreset::High;
    int lastDrawCalls = 0;
    int lastObjectsDrawn = 0;

    // Draws the world through one camera into RGBA pixels of `size` (top row first), or says
    // why not. Set by whoever draws the world (the window run); empty without a screen.
    using PictureTaker = std::function<bool(const Camera& camera, glm::ivec2 size,
                                            std::vector<std::uint8_t>& rgba, std::string& error)>;
    PictureTaker pictureTaker;

    // A picture through `camera` (see PictureTaker); without a taker, false with the reason.
    bool takePicture(const Camera& camera, glm::ivec2 size, std::vector<std::uint8_t>& rgba,
                     std::string& error) const;
};

// The world's screen size, or 1280 x 720 when no renderer is installed.
glm::vec2 screenSize(const World& world);

}  // namespace sp
