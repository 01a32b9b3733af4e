/*
 * Hands one pointer event to the handler components of a single object. Each send function works
 * out its gate first; deliver then takes a list of the enabled handlers and calls them in
 * component order, reporting whether one was called.
 */
#include "platform/ui/PointerHandler.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace sp {

namespace {

// Taken before any handler runs: a handler may add or destroy components of its object.
std::vector<Ref<Component>> handlersOf(const SceneObject& object) {
    std::vector<Ref<Component>> out;
    for (const auto& c : object.components())
        if (c->enabled() && !c->destroyPending() && dynamic_cast<PointerHandler*>(c.get()))
            out.emplace_back(c.get());
    return out;
}

bool reachable(const SceneObject& o) {
    return o.activeInHierarchy() && groupStateOf(o).blocksRaycasts;
}

template <class F>
bool deliver(SceneObject& target, bool gate, F&& call) {
    if (!gate) return false;
    bool any = false;
    for (const Ref<Component>& ref : handlersOf(target)) {
        Component* c = ref.get();
        // Each entry is tested again just before its call, because the list was filled before the
        // first handler ran.
        if (!c || !c->isActiveAndEnabled()) continue;  // an earlier handler switched it off
        call(*dynamic_cast<PointerHandler*>(c));
        any = true;
    }
    return any;
}

}  // namespace

// Looks at the components alone, not at the gate: an object inside a group that lets the pointer
// through still counts here, though a down sent to it returns false.
bool hasPointerHandler(const SceneObject& object) { return !handlersOf(object).empty(); }

bool sendPointerDown(SceneObject& target, const PointerEvent& e) {
    return deliver(target, reachable(target), [&](PointerHandler& h) { h.onPointerDown(e); });
}
bool sendPointerUp(SceneObject& target, const PointerEvent& e) {
    return deliver(target, target.activeInHierarchy(),
                   [&](PointerHandler& h) { h.onPointerUp(e); });
}
bool sendPointerClick(SceneObject& target, const PointerEvent& e) {
    return deliver(target, reachable(target), [&](PointerHandler& h) { h.onPointerClick(e); });
}
bool sendDrag(SceneObject& target, const PointerEvent& e) {
    return deliver(target, reachable(target), [&](PointerHandler& h) { h.onDrag(e); });
}

}  // namespace sp
