#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace sp {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* type = "TextAlignment";
    static constexpr EnumName values[] = {
        {"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
        {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
        {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8},
    };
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
