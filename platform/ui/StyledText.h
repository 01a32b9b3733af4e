#pragma once
#include "platform/ui/TextLabel.h"

namespace sp {

// The richer label: inline style tags (<b>, <color=#rrggbb>, <size=n>), sizing to fit, and
// word wrapping; drawn on a canvas or standing in the world on its own.
class StyledText : public TextLabel {
public:
    static constexpr std::string_view kTypeName = "StyledText";
    static void describe(TypeBuilder<StyledText>& t);

    bool richText = true;
    bool wordWrapping = true;
    // Picks the largest size between the two bounds at which the text fits its rect.
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
};

}  // namespace sp
