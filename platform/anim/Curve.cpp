/*
 * Stores keys sorted by time and evaluates the curve through them. evaluate() first wraps an
 * outside time into the key range, then finds the two surrounding keys by binary search and blends
 * them with hermite(). That search relies on the order that setKeys() and addKey() maintain.
 */
#include "platform/anim/Curve.h"

#include <algorithm>
#include <cmath>

namespace sp {

// Blends the two values and two slopes with weights that depend on progress s. Halfway, at s =
// 0.5, the values weigh 0.5 each and the slopes 0.125 and -0.125 times dt, so equal slopes cancel
// out.
float hermite(float t0, float v0, float m0, float t1, float v1, float m1, float t) {
    const float dt = t1 - t0;
    // Two keys at one time form a jump: the later value wins, and the division below is avoided.
    if (dt <= 0) return v1;
    const float s = (t - t0) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second, so they scale with the segment's length.
    return h00 * v0 + h10 * dt * m0 + h01 * v1 + h11 * dt * m1;
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    const float m = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, m, m}, {t1, v1, m, m}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::constant(float value) { return Curve({{0, value, 0, 0}}); }

void Curve::setKeys(std::vector<Key> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Inserts after any keys of the same time, which matches the stable order setKeys() gives.
void Curve::addKey(Key key) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(it, key);
}

void Curve::smoothTangents() {
    const std::size_t n = keys_.size();
    if (n < 2) return;
    auto slope = [&](std::size_t a, std::size_t b) {
        const float dt = keys_[b].time - keys_[a].time;
        return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
    };
    // Keys at times 0, 1, 2 with values 0, 2, 2 have segment slopes 2 and 0, so their tangents
    // become 2, 1 and 0.
    for (std::size_t i = 0; i < n; ++i) {
        float m;
        if (i == 0)
            m = slope(0, 1);
        else if (i == n - 1)
            m = slope(n - 2, n - 1);
        else
            m = 0.5f * (slope(i - 1, i) + slope(i, i + 1));
        keys_[i].inTangent = keys_[i].outTangent = m;
    }
}

namespace {
float wrapTime(float t, float start, float end, CurveWrap wrap) {
    const float len = end - start;
    if (len <= 0 || wrap == CurveWrap::Clamp) return std::clamp(t, start, end);
    // fmod keeps the sign of its first argument, hence the correction below. Looping over 0 to 2,
    // time -0.5 gives -0.5 and then 1.5. PingPong uses a period of twice the length and folds the
    // second half back: time 3 gives 3, then 4 - 3 = 1.
    float u = std::fmod(t - start, wrap == CurveWrap::Loop ? len : 2 * len);
    if (u < 0) u += wrap == CurveWrap::Loop ? len : 2 * len;
    if (wrap == CurveWrap::PingPong && u > len) u = 2 * len - u;
    return start + u;
}
}  // namespace

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    const float start = keys_.front().time, end = keys_.back().time;
    if (time < start) time = wrapTime(time, start, end, preWrap);
    // Only times beyond the last key wrap. When looping, the end time itself gives the last key's
    // value, while one whole length later lands on the start and gives the first key's.
    if (time > end) time = wrapTime(time, start, end, postWrap);
    if (time <= start) return keys_.front().value;
    // A time equal to the last key's has no later key for the search below to find, so the ends
    // are answered here.
    if (time >= end) return keys_.back().value;
    // The first key after `time`; its predecessor starts the segment.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    // An infinite tangent makes a step: the value holds until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    return hermite(a.time, a.value, a.outTangent, b.time, b.value, b.inTangent, time);
}

}  // namespace sp
