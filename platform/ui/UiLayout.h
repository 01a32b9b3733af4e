#pragma once
#include <glm/glm.hpp>

#include "platform/ui/Rect.h"

namespace sp {

class Canvas;
class SceneObject;

// Where a widget lands in its canvas: its rect in its parent's unscaled space, the map from
// that space to canvas units (its ancestors' and its own scale, about each pivot), and the
// resulting rect in canvas units.
struct Layout {
    const Canvas* canvas = nullptr;  // none: not under a canvas (laid out in window pixels)
    float scaleFactor = 1.0f;        // window pixels per canvas unit
    Rect local;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    Rect rect;

    glm::vec2 toCanvas(glm::vec2 localPoint) const { return offset + scale * localPoint; }
};

// The layout of `object` for a window of `screenSize` pixels. The top-most canvas above (or
// on) the object sets the scale; nested canvases lay out like any other widget. An object
// without a rect transform fills its parent.
Layout layoutOf(const SceneObject& object, glm::vec2 screenSize);
// The layout of `child` given its parent's; lets a walk down the tree lay out each node once.
Layout childLayout(const SceneObject& child, const Layout& parent);
// The layout of a top-level canvas object.
Layout canvasLayout(const Canvas& canvas, glm::vec2 screenSize);

}  // namespace sp
