/*
 * Adds the style, wrapping and auto-size settings to the fields that the label base describes,
 * which are taken in first.
 */
#include "platform/ui/StyledText.h"

namespace sp {

void StyledText::describe(TypeBuilder<StyledText>& t) {
    t.base<TextLabel>();
    t.field("richText", &StyledText::richText);
    t.field("wordWrapping", &StyledText::wordWrapping);
    t.field("autoSize", &StyledText::autoSize);
    t.field("fontSizeMin", &StyledText::fontSizeMin);
    t.field("fontSizeMax", &StyledText::fontSizeMax);
}

}  // namespace sp
