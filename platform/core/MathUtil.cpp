/*
 * Math helpers for scalars, vectors and rotations, plus gradient noise and random numbers. Angles
 * go in and out in degrees and become radians only around the trigonometry. The angle functions
 * build on repeat and deltaAngle, both smoothDamp overloads share dampTerms, and rotateTowards
 * measures with quatAngle. The free functions keep no state: smoothDamp's velocity belongs to the
 * caller, who must pass the same variable back each step, while Random carries its own engine.
 */
#include "platform/core/MathUtil.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace sp {

// ---- scalars --------------------------------------------------------------------------

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }

float inverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: a=10, b=0, v=2.5 gives 0.75.
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float repeat(float t, float length) {
    // floor makes negative input wrap upward: -30 with length 360 gives -30 + 360 = 330. The clamp
    // catches rounding just outside the range.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float current, float target) {
    // The result lies in (-180, 180]: from 350 to 10 gives 20, from 10 to 350 gives 340 - 360 =
    // -20.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 diff = target - current;
    const float dist2 = glm::dot(diff, diff);
    // A zero distance must leave here, before the division below. The sign check stops a negative
    // maxDelta from passing as its square; such a step moves away from the target.
    if (dist2 == 0.0f || (maxDelta >= 0.0f && dist2 <= maxDelta * maxDelta)) return target;
    return current + diff / std::sqrt(dist2) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    // Returns target as given, while a partial step may leave 0..360: from 350 towards 10 by 15
    // gives 365.
    if (-maxDelta < d && d < maxDelta) return target;
    // Aim at the unwrapped equivalent of target so the plain step goes the short way.
    return moveTowards(current, current + d, maxDelta);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

bool approximately(float a, float b) {
    // The tolerance is relative: near 1000 it is about 0.001. The FLT_MIN term keeps it above
    // zero, so that 0 equals 0 under the strict comparison.
    return std::fabs(b - a) <
           std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), FLT_MIN * 8.0f);
}

bool vecEqual(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    // Compares squared lengths, so the limit is a distance of 0.00001, whatever the size of the
    // vectors.
    return glm::dot(d, d) < 1e-10f;
}

// ---- critically damped smoothing ------------------------------------------------------

namespace {

struct DampTerms {
    float omega;
    float k;  // Padé-style approximation of exp(-omega * dt), good enough for games
    float t;
};

DampTerms dampTerms(float smoothTime, float deltaTime) {
    // The floor keeps a smoothTime of 0 from dividing by zero in omega.
    const float t = std::fmax(smoothTime, 0.0001f);
    const float omega = 2.0f / t;
    const float x = omega * deltaTime;
    // Example: smoothTime 0.2 and deltaTime 0.02 give omega 10, x 0.2 and k about 0.819, close to
    // exp(-0.2).
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x), t};
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    const DampTerms d = dampTerms(smoothTime, deltaTime);
    const float goal = target;
    // Speed is limited by shortening the gap the spring sees: maxSpeed 10 with a smooth time of
    // 0.5 lets it pull from at most 5 units away.
    const float maxChange = maxSpeed * d.t;
    const float change = clamp(current - target, -maxChange, maxChange);
    const float movedTarget = current - change;

    // One step of a critically damped spring. temp must be taken from the old velocity, before the
    // next line overwrites it.
    const float temp = (velocity + d.omega * change) * deltaTime;
    velocity = (velocity - d.omega * temp) * d.k;
    float out = movedTarget + (change + temp) * d.k;

    // The cubic approximation can carry us past the goal on big steps; stop there instead
    // of oscillating back.
    if ((goal - current > 0.0f) == (out > goal)) {
        // The test covers both directions: past the goal means above it when rising and at or
        // below it otherwise. Velocity is cleared as well, or it would push past the goal on the
        // next step.
        out = goal;
        velocity = 0.0f;
    }
    return out;
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
    const DampTerms d = dampTerms(smoothTime, deltaTime);
    const glm::vec3 goal = target;
    const float maxChange = maxSpeed * d.t;
    glm::vec3 change = current - target;
    const float len2 = glm::dot(change, change);
    // Scaling the whole vector keeps its direction, which clamping each axis would bend.
    if (len2 > maxChange * maxChange) change = change / std::sqrt(len2) * maxChange;
    const glm::vec3 movedTarget = current - change;

    const glm::vec3 temp = (velocity + d.omega * change) * deltaTime;
    velocity = (velocity - d.omega * temp) * d.k;
    glm::vec3 out = movedTarget + (change + temp) * d.k;

    // A positive dot product means out lies beyond the goal along the direction of travel: from 0
    // to 10 with out at 11 gives 10 * 1.
    if (glm::dot(goal - current, out - goal) > 0.0f) {
        out = goal;
        velocity = glm::vec3(0.0f);
    }
    return out;
}

// ---- rotations ------------------------------------------------------------------------

glm::quat angleAxis(float degrees, const glm::vec3& axis) {
    // The axis may have any length except zero, which cannot be normalized.
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat quatFromEuler(const glm::vec3& deg) {
    // Products apply right to left: roll about forward, then pitch about right, then yaw about up.
    // eulerFromQuat relies on this order.
    return angleAxis(deg.y, kWorldUp) * angleAxis(deg.x, kWorldRight) *
           angleAxis(deg.z, kWorldForward);
}

namespace {

float wrap360(double degrees) {
    double a = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -30 stays -30 until a turn is added to make 330.
    if (a < 0.0) a += 360.0;
    const float f = static_cast<float>(a);
    // -1e-9 + 360 rounds to 360.0f, which is outside [0, 360).
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

glm::vec3 eulerFromQuat(const glm::quat& q) {
    // Ry * Rx * Rz has row 1 = (cx sz, cx cz, -sx), column 2 = (sy cx, -sx, cy cx).
    // GLM matrices are m[column][row].
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const double sx = glm::clamp(-m[2][1], -1.0, 1.0);
    double x, y, z;
    // Near the poles cx goes to 0 and both atan2 calls would work on noise. The limit is about
    // 0.03 degrees from vertical.
    if (std::fabs(sx) < 1.0 - 1e-7) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis.
        x = sx > 0.0 ? glm::half_pi<double>() : -glm::half_pi<double>();
        // With roll fixed at 0 the matrix's first column is (cos y, 0, -sin y), so yaw takes up
        // the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

namespace {

// Shortest turn taking +Z onto the unit vector dir.
glm::quat turnFromForward(const glm::vec3& dir) {
    const glm::vec3 axis = glm::cross(kWorldForward, dir);
    const float s = glm::length(axis);
    if (s < 1e-6f) {
        // The sine vanishes both along +Z and against it, leaving no axis to normalize; the sign
        // of dir.z tells no turn from a half turn.
        return dir.z >= 0.0f ? glm::quat(1, 0, 0, 0) : glm::angleAxis(glm::pi<float>(), kWorldUp);
    }
    return glm::angleAxis(std::atan2(s, dir.z), axis / s);
}

}  // namespace

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float flen = glm::length(forward);
    if (flen < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / flen;
    const glm::vec3 side = glm::cross(up, z);
    const float slen = glm::length(side);
    // up is parallel to the view direction, or zero, so it cannot fix the roll.
    if (slen < 1e-6f) return turnFromForward(z);
    const glm::vec3 x = side / slen;
    // up need not be perpendicular to forward; rebuilding y gives the orthonormal axes quat_cast
    // needs.
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::vec3 slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A zero vector has no direction to turn, so this falls back to a straight blend. Otherwise
    // direction and length blend separately: (1,0,0) to (0,3,0) at 0.5 has length 2 at 45 degrees.
    if (la < 1e-12f || lb < 1e-12f) return a + (b - a) * t;
    const glm::vec3 da = a / la;
    const glm::vec3 db = b / lb;
    const float len = la + (lb - la) * t;

    const glm::vec3 c = glm::cross(da, db);
    const float s = glm::length(c);
    const float angle = std::atan2(s, glm::dot(da, db));
    if (angle < 1e-6f) return da * len;
    glm::vec3 axis;
    if (s > 1e-6f) {
        axis = c / s;
    } else {
        // Opposite directions: every perpendicular is a shortest arc; take a stable one.
        axis = glm::cross(da, std::fabs(da.x) < 0.9f ? kWorldRight : kWorldUp);
        axis = glm::normalize(axis);
    }
    return glm::angleAxis(angle * t, axis) * da * len;
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

float quatAngle(const glm::quat& a, const glm::quat& b) {
    // atan2 of the relative rotation keeps small angles exact, where acos of a dot
    // product near 1 would round them to 0.
    const glm::dquat r = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
    // s and |w| are the sine and cosine of half the angle. Since q and -q are the same rotation,
    // fabs picks the shorter turn, giving 0..180.
    const double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return static_cast<float>(glm::degrees(2.0 * std::atan2(s, std::fabs(r.w))));
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = quatAngle(from, to);
    // Equal rotations leave here, before the division by angle. Otherwise the fraction is the
    // share of the turn allowed: 30 of 90 degrees is 1/3.
    if (angle == 0.0f || maxDegrees >= angle) return to;
    return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

// ---- noise ----------------------------------------------------------------------------

namespace {

using PermTable = std::array<std::uint8_t, 512>;

// A fixed shuffle of 0..255, doubled so that lookups of (i + 1) never need wrapping.
constexpr PermTable makePermTable() {
    PermTable p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
    // A fixed nonzero start gives the same table, and so the same noise, on every run; xorshift
    // would stay at 0 forever if started there.
    std::uint32_t state = 0x5EED5A7Du;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t tmp = p[i];
        p[i] = p[j];
        p[j] = tmp;
    }
    for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
    return p;
}

constexpr PermTable kPerm = makePermTable();

constexpr float kDiag = 0.70710678f;
// Eight unit directions, four along the axes and four diagonal. Both arrays share one index, so
// they must be reordered together.
constexpr float kGradX[8] = {1, -1, 0, 0, kDiag, -kDiag, kDiag, -kDiag};
constexpr float kGradY[8] = {0, 0, 1, -1, kDiag, kDiag, -kDiag, -kDiag};

// Slope and curvature are 0 at both ends, so neighbouring cells join without a crease.
inline float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

inline float gradDot(int hash, float x, float y) {
    return kGradX[hash & 7] * x + kGradY[hash & 7] * y;
}

}  // namespace

float perlinNoise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Floor and mask also wrap negative input: -0.25 falls in cell 255 with rx 0.75. The pattern
    // repeats every 256 units.
    const int xi = static_cast<int>(static_cast<long long>(fx) & 255);
    const int yi = static_cast<int>(static_cast<long long>(fy) & 255);
    const float rx = x - fx;
    const float ry = y - fy;

    // The largest index is 255 + 255 + 1 = 511, the last entry of the doubled table.
    const int aa = kPerm[kPerm[xi] + yi];
    const int ab = kPerm[kPerm[xi] + yi + 1];
    const int ba = kPerm[kPerm[xi + 1] + yi];
    const int bb = kPerm[kPerm[xi + 1] + yi + 1];

    const float u = fade(rx);
    const float v = fade(ry);
    // Each corner's gradient is dotted with the offset from that corner. At whole coordinates the
    // sum is 0, so the noise there is 0.5.
    const float bottom = lerpUnclamped(gradDot(aa, rx, ry), gradDot(ba, rx - 1.0f, ry), u);
    const float top =
        lerpUnclamped(gradDot(ab, rx, ry - 1.0f), gradDot(bb, rx - 1.0f, ry - 1.0f), u);
    const float n = lerpUnclamped(bottom, top, v);

    // With unit gradients 2D noise stays within +-sqrt(2)/2; stretch that onto 0..1.
    return clamp01(0.5f + n * kDiag);
}

// ---- random numbers -------------------------------------------------------------------

Random::Random() : engine_(std::random_device{}()) {}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits because the distance between two ints can overflow an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the top sliver of words so every value in the span is equally likely.
    constexpr std::uint64_t kWords = std::uint64_t{1} << 32;
    // For a span of 3, 2^32 % 3 is 1, so only the word 4294967295 is drawn again.
    const std::uint64_t limit = kWords - kWords % span;
    std::uint64_t w;
    do {
        w = engine_();
    } while (w >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(w % span));
}

// The word 4294967295 gives exactly 1, so the upper end is included.
float Random::value() { return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0); }

float Random::range(float min, float maxInclusive) {
    const double v = static_cast<double>(engine_()) / 4294967295.0;
    const float r = static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * v);
    // The bounds may come reversed, and clamp needs them in order; it removes any overshoot from
    // rounding to float.
    const float lo = std::fmin(min, maxInclusive);
    const float hi = std::fmax(min, maxInclusive);
    return clamp(r, lo, hi);
}

Random& Random::shared() {
    // Seeded on the first call. Callers draw from one sequence, so an extra draw in one place
    // changes what the others get.
    static Random instance;
    return instance;
}

}  // namespace sp
