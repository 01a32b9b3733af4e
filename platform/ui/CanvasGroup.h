#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Fades and locks a whole widget subtree. Groups nest: alphas multiply, and a child is
// interactable or catches the pointer only if every group above it allows it, unless a
// group says to ignore the groups above.
class CanvasGroup : public Component {
public:
    static constexpr std::string_view kTypeName = "CanvasGroup";
    static void describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1.0f;
    bool interactable = true;
    // False: the pointer passes through this subtree to whatever lies below.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the groups on an object and above it add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Combines the enabled groups on `object` and its ancestors.
GroupState groupStateOf(const SceneObject& object);
// Combines the enabled groups on `object` itself into `above` (the state of its parent).
GroupState combineGroups(const SceneObject& object, const GroupState& above);

}  // namespace sp
