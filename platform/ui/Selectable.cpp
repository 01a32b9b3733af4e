/*
 * Decides whether a widget takes input, testing its own flags before its canvas groups.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace sp {

// Derived destructors call this one, so it needs a body although it is pure virtual.
Selectable::~Selectable() = default;

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable);
}

bool Selectable::acceptsInput() const {
    if (!interactable || !isActiveAndEnabled() || destroyPending()) return false;
    const GroupState g = groupStateOf(object());
    return g.interactable && g.blocksRaycasts;
}

}  // namespace sp
