/*
 * Maps a progress value to an eased one through a closed formula per shape. ease() handles both
 * ends itself and passes only the bounce shape to a helper.
 */
#include "platform/anim/Easing.h"

#include <cmath>

namespace sp {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kPi = 3.14159265358979f;

// Four parabolas, each shifted to its own lowest or highest point before squaring. For t = 0.5 the
// second applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.766.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
}  // namespace

float ease(Ease e, float t) {
    // Pins both ends exactly. The elastic formula alone would give about 1.0005 at t = 1, leaving
    // a tween slightly off its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        // Dips below zero first, to about -0.1 near t = 0.42, before rising to 1.
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::OutBounce: return outBounce(t);
    }
    return t;
}

}  // namespace sp
