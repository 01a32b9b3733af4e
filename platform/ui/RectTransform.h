#pragma once
#include <glm/glm.hpp>

#include "platform/core/Registry.h"
#include "platform/ui/Rect.h"

namespace sp {

// Places a widget inside its parent's rect. The anchors are fractions of the parent rect
// (equal anchors pin a point, different ones stretch with the parent); `sizeDelta` is what
// the rect adds to the anchored span; `anchoredPosition` moves the pivot away from the
// anchor point, in canvas units.
class RectTransform : public Component {
public:
    static constexpr std::string_view kTypeName = "RectTransform";
    static void describe(TypeBuilder<RectTransform>& t);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    // The point of the rect (as fractions of its size) that sits at the anchored position,
    // and that scaling happens around.
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};

    // The rect in the parent rect's space.
    Rect localRect(const Rect& parent) const;
    // The rect in its canvas's space for a window of `screenSize` pixels (see UiLayout.h).
    Rect canvasRect(glm::vec2 screenSize) const;
};

}  // namespace sp
