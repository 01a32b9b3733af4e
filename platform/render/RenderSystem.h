#pragma once
#include <glm/glm.hpp>

#include "platform/core/WorldSystem.h"
#include "platform/render/RenderQuality.h"

namespace sp {

class World;

// The renderer's place in the world: the size of the screen in pixels (set by the window,
// fixed in headless runs) that cameras and canvases measure against, the quality the frames
// are drawn at, and the last frame's figures.
class RenderSystem : public WorldSystem {
public:
    // The shadow map's size, the shadow distance and the 3D view's resolution follow this
    // (see RenderQuality.h); the settings screen sets it, and the next frame drawn uses it.
    RenderQuality quality() const { return quality_; }
    void setQuality(RenderQuality quality) { quality_ = quality; }

    glm::ivec2 screen{1280, 720};
    int lastDrawCalls = 0;
    int lastObjectsDrawn = 0;

private:
    RenderQuality quality_ = RenderQuality::High;
};

// The world's screen size, or 1280 x 720 when no renderer is installed.
glm::vec2 screenSize(const World& world);

}  // namespace sp
