/*
 * Describes two layout settings on top of the shared label fields.
 */
#include "platform/ui/Text.h"

namespace sp {

void Text::describe(TypeBuilder<Text>& t) {
    t.base<TextLabel>();
    t.field("bestFit", &Text::bestFit);
    t.field("lineSpacing", &Text::lineSpacing);
}

}  // namespace sp
