/*
 * Registers the fields that graphics share.
 */
#include "platform/ui/Graphic.h"

namespace sp {

// Derived destructors call this, so the pure virtual still needs a body.
Graphic::~Graphic() = default;

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace sp
