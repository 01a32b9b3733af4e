#pragma once

namespace sp {

// Easing shapes for tweens: each maps progress 0..1 to 0..1 (the back and elastic shapes
// overshoot in between).
enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack,
    OutElastic, OutBounce,
};

float ease(Ease e, float t);

}  // namespace sp
