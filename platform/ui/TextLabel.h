#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace sp {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// What both kinds of label share, so game code and tools can read and write either one.
class TextLabel : public Graphic {
public:
    static constexpr std::string_view kTypeName = "TextLabel";
    static void describe(TypeBuilder<TextLabel>& t);
    ~TextLabel() override = 0;

    std::string text;
    // Font name; empty: the game's default font.
    std::string font;
    // Glyph height in canvas units.
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace sp
