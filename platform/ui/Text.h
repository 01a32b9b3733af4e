#pragma once
#include "platform/ui/TextLabel.h"

namespace sp {

// The plain label: one font, one colour, laid out in its rect.
class Text : public TextLabel {
public:
    static constexpr std::string_view kTypeName = "Text";
    static void describe(TypeBuilder<Text>& t);

    // Shrinks the font (never below half size) until the text fits its rect.
    bool bestFit = false;
    // Line height as a multiple of the font's own.
    float lineSpacing = 1.0f;
};

}  // namespace sp
