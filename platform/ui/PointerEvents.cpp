/*
 * Binds the two event lists to field names for scene data.
 */
#include "platform/ui/PointerEvents.h"

namespace sp {

void PointerEvents::describe(TypeBuilder<PointerEvents>& t) {
    t.field("onPointerDown", &PointerEvents::pointerDown);
    t.field("onPointerUp", &PointerEvents::pointerUp);
}

}  // namespace sp
