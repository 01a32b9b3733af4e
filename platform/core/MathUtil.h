#pragma once

// The engine's math on top of GLM.
//
// World frame: Y is up; an object with identity rotation looks along +Z with +X to its
// right (a left-handed frame). Angles are in degrees unless a name says otherwise.
// Rotations use the ordinary rotation matrices, which in this frame means a positive
// angle about Y turns clockwise seen from above (+Z -> +X), a positive angle about X tips
// the nose down (+Z -> -Y) and a positive angle about Z rolls +Y towards -X.
// Euler angles are (pitch X, yaw Y, roll Z), applied roll first, then pitch, then yaw.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <random>

namespace sp {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

// ---- scalars --------------------------------------------------------------------------

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

// t is clamped to 0..1, so a factor above 1 never runs past b.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);

// Where v lies between a and b as a fraction in 0..1; 0 when a == b.
float inverseLerp(float a, float b, float v);

// t wrapped into 0..length (like fmod, but never negative).
float repeat(float t, float length);

// Shortest signed difference target - current, in -180..180.
float deltaAngle(float current, float target);

// Interpolates a to b the shorter way round the circle; t clamped to 0..1. The result is
// not wrapped (350 -> 10 at 0.5 gives 360).
float lerpAngle(float a, float b, float t);

// Steps by at most maxDelta and lands exactly on the target instead of passing it.
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
// As moveTowards, but along the shorter way round 360.
float moveTowardsAngle(float current, float target, float maxDelta);

// Hermite ease between from and to: t clamped to 0..1, then t^2 (3 - 2t).
float smoothStep(float from, float to, float t);

// Equal within a relative 1e-6 (with a tiny absolute floor so that values near 0 compare).
bool approximately(float a, float b);

// The engine's vector equality: squared distance below 1e-10 (distance below 1e-5).
bool vecEqual(const glm::vec3& a, const glm::vec3& b);

// ---- critically damped smoothing ------------------------------------------------------
// One step of a critically damped spring towards target that settles in about smoothTime
// seconds. velocity is the caller's running state. Never overshoots the target; with
// deltaTime 0 nothing moves. maxSpeed caps how far behind the target we may lag.

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
inline float smoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, kInfinity, deltaTime);
}
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime);
inline glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, kInfinity, deltaTime);
}

// ---- rotations ------------------------------------------------------------------------

glm::quat angleAxis(float degrees, const glm::vec3& axis);
// deg = (pitch about X, yaw about Y, roll about Z); q = qY * qX * qZ.
glm::quat quatFromEuler(const glm::vec3& deg);
// Inverse of quatFromEuler; each angle in [0, 360). At straight up/down pitch the roll
// folds into the yaw and reads as 0.
glm::vec3 eulerFromQuat(const glm::quat& q);
// The rotation whose +Z is forward and whose +Y leans as close to up as it can.
// Identity for a zero forward; when forward is parallel to up, the shortest turn from +Z.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = kWorldUp);
inline glm::vec3 rotateVector(const glm::quat& q, const glm::vec3& v) { return q * v; }

// Spherical interpolation, t clamped to 0..1. For vectors the direction turns at a
// constant rate and the length is interpolated linearly. For rotations the shorter arc.
glm::vec3 slerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);

// Angle in degrees (0..180) of the smallest rotation taking a to b.
float quatAngle(const glm::quat& a, const glm::quat& b);
// Turns from towards to by at most maxDegrees, arriving exactly.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

// ---- noise ----------------------------------------------------------------------------

// 2D gradient noise in 0..1: smooth, repeatable across runs and machines, exactly 0.5 on
// whole-number coordinates. Repeats every 256 units.
float perlinNoise(float x, float y);

// ---- random numbers -------------------------------------------------------------------
// A seedable Mersenne Twister. The mapping from the generator's words to values is our own
// code (not the library distributions), so one seed gives one sequence on every platform.

class Random {
public:
    Random();  // seeded from the system entropy source
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    void seed(std::uint32_t s) { engine_.seed(s); }

    // Integer in [min, maxExclusive); returns min when maxExclusive <= min.
    int range(int min, int maxExclusive);
    // Float in [min, maxInclusive], both ends reachable; arguments may come in either order.
    float range(float min, float maxInclusive);
    // Float in [0, 1], both ends reachable.
    float value();

    // The engine-wide generator the game's components draw from.
    static Random& shared();

private:
    std::mt19937 engine_;
};

}  // namespace sp
