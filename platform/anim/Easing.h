#pragma once
#include "platform/core/FieldType.h"

namespace sp {

// Easing shapes for tweens: each maps progress 0..1 to 0..1 (the back and elastic shapes
// overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
};

template <>
struct EnumNames<Ease> {
    static constexpr const char* type = "Ease";
    static constexpr EnumName values[] = {
        {"Linear", 0},  {"InQuad", 1},     {"OutQuad", 2},    {"InOutQuad", 3},
        {"InCubic", 4}, {"OutCubic", 5},   {"InOutCubic", 6}, {"InBack", 7},
        {"OutBack", 8}, {"OutElastic", 9}, {"OutBounce", 10},
    };
};

float ease(Ease e, float t);

}  // namespace sp
