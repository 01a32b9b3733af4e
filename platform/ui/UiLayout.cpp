/*
 * Finds where a widget lies by working from the root of its tree down to it. layoutOf recurses to
 * the top, starts from a canvas or the bare window, and applies childLayout on the way back, each
 * Layout carrying the map from its local space to canvas units.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sp {

Layout canvasLayout(const Canvas& canvas, glm::vec2 screenSize) {
    Layout l;
    l.canvas = &canvas;
    l.scaleFactor = canvas.scaleFactor(screenSize);
    l.local = {glm::vec2(0.0f), canvas.size(screenSize)};
    l.rect = l.local;
    return l;
}

Layout childLayout(const SceneObject& child, const Layout& parent) {
    Layout l = parent;
    const RectTransform* rt = child.getComponent<RectTransform>();
    // Such an object takes over its parent's layout whole; its own scale is not applied.
    if (!rt) return l;
    const Rect r = rt->localRect(parent.local);
    const glm::vec2 pivotAt = r.min + rt->pivot * r.size();
    const glm::vec2 s(child.transform().localScale());
    // Own scale about the pivot, then the parent's map: p -> parent(pivot + s (p - pivot)).
    l.offset = parent.offset + parent.scale * (pivotAt - s * pivotAt);
    l.scale = parent.scale * s;
    l.local = r;
    const glm::vec2 a = l.toCanvas(r.min), b = l.toCanvas(r.max);
    l.rect = {glm::min(a, b), glm::max(a, b)};  // a negative scale mirrors the rect
    return l;
}

Layout layoutOf(const SceneObject& object, glm::vec2 screenSize) {
    if (!object.parent()) {
        if (const Canvas* c = object.getComponent<Canvas>()) return canvasLayout(*c, screenSize);
        Layout screen;
        screen.local = screen.rect = {glm::vec2(0.0f), screenSize};
        return childLayout(object, screen);
    }
    const Layout parent = layoutOf(*object.parent(), screenSize);
    // A canvas below plain parents drops their layout and starts from the window size.
    if (!parent.canvas)
        if (const Canvas* c = object.getComponent<Canvas>()) return canvasLayout(*c, screenSize);
    return childLayout(object, parent);
}

}  // namespace sp
