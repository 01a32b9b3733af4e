/*
 * Turns a window size into a canvas scale by blending the width and height ratios.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace sp {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor(glm::vec2 screenSize) const {
    // Zero or negative sizes have no usable ratio or logarithm; 1 also keeps size() from dividing
    // by zero.
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1.0f;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float w = std::log2(screenSize.x / referenceResolution.x);
    const float h = std::log2(screenSize.y / referenceResolution.y);
    // A 3840x1080 window on a 1920x1080 reference at 0.5 has w = 1 and h = 0, giving 2^0.5, about
    // 1.41.
    return std::exp2(w + (h - w) * m);
}

}  // namespace sp
