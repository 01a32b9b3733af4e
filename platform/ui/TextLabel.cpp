/*
 * Describes the fields that both kinds of label take in as their base.
 */
#include "platform/ui/TextLabel.h"

namespace sp {

// Pure virtual, yet derived destructors call it.
TextLabel::~TextLabel() = default;

void TextLabel::describe(TypeBuilder<TextLabel>& t) {
    t.base<Graphic>();
    t.field("text", &TextLabel::text);
    t.field("font", &TextLabel::font);
    t.field("fontSize", &TextLabel::fontSize);
    t.field("alignment", &TextLabel::alignment);
}

}  // namespace sp
