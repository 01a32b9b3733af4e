/*
 * Works out the fade, input and pointer state an object gets from its own groups and its
 * ancestors'. The state is recomputed on each call, starting at the root and folding in one object
 * at a time.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace sp {

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState combineGroups(const SceneObject& object, const GroupState& above) {
    GroupState s = above;
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled() || g->destroyPending()) continue;
        // Must come before this group's own values are applied, which still count. The reset also
        // drops groups earlier in this object's component list.
        if (g->ignoreParentGroups) s = GroupState{};
        s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

GroupState groupStateOf(const SceneObject& object) {
    // Recurses to the root first, so alphas 0.5 above and 0.5 here give 0.25.
    const GroupState above = object.parent() ? groupStateOf(*object.parent()) : GroupState{};
    return combineGroups(object, above);
}

}  // namespace sp
