/*
 * Finds the widget under a pointer and carries each press from down to up. hitTest walks the
 * outermost canvases in drawing order and keeps the last hit, and handlerFor climbs from there to
 * an object with a handler. pointer stores that object in pressed_ under the pointer's id, and
 * later moves and the release are sent to the stored object without a new search.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"

namespace sp {

namespace {

// Starts at the parent, so a canvas does not count as under itself. Nested canvases are reached by
// the walk of the outer one and must not be walked a second time as roots.
bool underCanvas(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

bool catchesPointer(const SceneObject& o, const Layout& layout, glm::vec2 canvasPoint) {
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->enabled() && !g->destroyPending() && g->raycastTarget &&
            layout.rect.contains(canvasPoint))
            return true;
    }
    return false;
}

// Walks in drawing order (parents before children, earlier siblings first) and keeps the
// last hit, which is the one drawn on top.
void walk(SceneObject& o, const Layout& layout, const GroupState& groups, glm::vec2 point,
          SceneObject*& hit) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    if (groups.blocksRaycasts && catchesPointer(o, layout, point)) hit = &o;
    // Children are visited even when the point misses this object, since a child's rect may reach
    // outside its parent's.
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        SceneObject& child = *o.child(i);
        walk(child, childLayout(child, layout), combineGroups(child, groups), point, hit);
    }
}

}  // namespace

SceneObject* UiSystem::hitTest(glm::vec2 screenPoint) const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world_.findComponents<Canvas>())
        if (c->isActiveAndEnabled() && !underCanvas(c->object())) canvases.push_back(c);
    // The sort is stable, so canvases of equal order keep the order they were found in and the
    // later one wins the hit.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    SceneObject* hit = nullptr;
    for (Canvas* c : canvases) {
        const Layout layout = canvasLayout(*c, screen_);
        // Each canvas has its own scale factor, so the point is converted per canvas: pixel 300 at
        // factor 2 is 150.
        walk(c->object(), layout, groupStateOf(c->object()), screenPoint / layout.scaleFactor, hit);
    }
    return hit;
}

SceneObject* UiSystem::handlerFor(SceneObject* hit) const {
    for (SceneObject* o = hit; o; o = o->parent())
        if (hasPointerHandler(*o)) return o;
    return nullptr;
}

SceneObject* UiSystem::pressed(int pointerId) const {
    auto it = pressed_.find(pointerId);
    return it == pressed_.end() ? nullptr : it->second.get();
}

SceneObject* UiSystem::pointer(glm::vec2 screenPoint, PointerPhase phase, int pointerId) {
    const PointerEvent e{pointerId, screenPoint, screen_};
    switch (phase) {
        case PointerPhase::Down: {
            SceneObject* target = handlerFor(hitTest(screenPoint));
            if (!target) {
                // A press on nothing ends any hold still stored for this id, so later moves do not
                // reach the old object.
                pressed_.erase(pointerId);
                return nullptr;
            }
            // Stored before the handlers run, so pressed() already names the target inside them.
            pressed_[pointerId] = target;
            sendPointerDown(*target, e);
            return target;
        }
        case PointerPhase::Move: {
            SceneObject* target = pressed(pointerId);
            // The target is returned even if the drag was gated off and no handler got it.
            if (target) sendDrag(*target, e);
            return target;
        }
        case PointerPhase::Up: {
            SceneObject* target = pressed(pointerId);
            // Removed before the handlers run: for them the hold is already over, and a new press
            // they start is not erased afterwards.
            pressed_.erase(pointerId);
            if (!target) return nullptr;
            sendPointerUp(*target, e);
            // The up handlers may have moved or hidden things; the click asks afresh.
            if (handlerFor(hitTest(screenPoint)) == target) sendPointerClick(*target, e);
            return target;
        }
    }
    return nullptr;
}

}  // namespace sp
