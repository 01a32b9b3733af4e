#pragma once
#include <glm/glm.hpp>

#include "platform/core/Registry.h"

namespace sp {

// The root of a screen overlay. Widgets are laid out in canvas units: the reference
// resolution scaled to the window, so a layout made for 1920x1080 keeps its proportions.
class Canvas : public Component {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    static void describe(TypeBuilder<Canvas>& t);

    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    // 0 follows the window's width, 1 its height; between blends the two (logarithmically,
    // so a window twice as wide and half as high keeps scale 1 at 0.5).
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order are drawn above, and take the pointer first.
    int sortingOrder = 0;

    // Window pixels per canvas unit.
    float scaleFactor(glm::vec2 screenSize) const;
    // The canvas's own size in canvas units.
    glm::vec2 size(glm::vec2 screenSize) const { return screenSize / scaleFactor(screenSize); }
};

}  // namespace sp
