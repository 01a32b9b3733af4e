/*
 * Fires a button's click list, but only while the widget accepts input.
 */
#include "platform/ui/Button.h"

namespace sp {

void Button::describe(TypeBuilder<Button>& t) {
    t.base<Selectable>();
    t.field("onClick", &Button::onClick);
}

bool Button::click() {
    if (!acceptsInput()) return false;
    onClick.fire();
    return true;
}

}  // namespace sp
