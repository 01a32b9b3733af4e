#pragma once
#include <string_view>
#include <vector>

namespace sp {

// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

// A keyframed float curve. Between two keys the value follows the cubic Hermite spline given
// by the keys' values and tangents (value change per second), so authors can shape easing
// per key; a key's in-tangent shapes the segment arriving at it, its out-tangent the one
// leaving it. Also an asset, so scene fields (a spinner's speed profile) can name one.
class Curve {
public:
    static constexpr std::string_view kAssetType = "AnimationCurve";

    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys) { setKeys(std::move(keys)); }

    // Two keys with tangents that make a straight line.
    static Curve linear(float t0, float v0, float t1, float v1);
    // Two keys with flat tangents: an ease in and out.
    static Curve easeInOut(float t0, float v0, float t1, float v1);
    static Curve constant(float value);

    // Keys are kept in time order; keys at equal times keep their given order.
    void setKeys(std::vector<Key> keys);
    void addKey(Key key);
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    // Tangents that make each key's neighbourhood a smooth curve through its neighbours
    // (the average slope of the two segments; ends take their one segment's slope).
    void smoothTangents();

    // The value at `time`; 0 for a curve with no keys. An infinite tangent on either side of
    // a segment holds the earlier key's value across it (a step).
    float evaluate(float time) const;

    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

private:
    std::vector<Key> keys_;
};

// The cubic Hermite segment from (t0, v0, slope m0) to (t1, v1, slope m1) at time t.
float hermite(float t0, float v0, float m0, float t1, float v1, float m1, float t);

}  // namespace sp
