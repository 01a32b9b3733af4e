/*
 * Turns anchors, pivot and size into a rect inside the parent, and asks the layout walk for the
 * rect on the canvas.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/UiLayout.h"

namespace sp {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("sizeDelta", &RectTransform::sizeDelta);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
}

Rect RectTransform::localRect(const Rect& parent) const {
    const glm::vec2 span = parent.size();
    const glm::vec2 lo = parent.min + anchorMin * span;
    const glm::vec2 hi = parent.min + anchorMax * span;
    const glm::vec2 size = (hi - lo) + sizeDelta;
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    Rect r;
    // On one axis, a parent from 0 to 200 with anchors and pivot 0.5, sizeDelta 100 and
    // anchoredPosition 10 puts the pivot at 110 and the rect from 60 to 160.
    r.min = pivotAt - pivot * size;
    r.max = r.min + size;
    return r;
}

Rect RectTransform::canvasRect(glm::vec2 screenSize) const {
    return layoutOf(object(), screenSize).rect;
}

}  // namespace sp
