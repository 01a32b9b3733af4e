/*
 * Checks the math helpers in namespace sp: rotations, damped smoothing, angle and scalar stepping,
 * spherical interpolation, noise and random numbers. Most tests run a small table of inputs and
 * expected results through one function, with a trace message or streamed text that names the
 * failing row. Vectors are compared by distance through near, and rotations by the angle between
 * them through sameRotation, since two quaternions of opposite sign describe the same turn. Angles
 * are in degrees throughout, +Z is forward and +Y is up. The tests are independent of each other
 * and may run in any order.
 */
#include "platform/core/MathUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace {

using glm::quat;
using glm::vec3;

// Default tolerance for near, as a distance between the two points.
constexpr float kEps = 1e-5f;

::testing::AssertionResult near(const vec3& a, const vec3& b, float tol = kEps) {
    // Measures the length of the difference, so tol bounds the whole distance and not each
    // coordinate. A NaN on either side makes the comparison false and fails the check.
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same rotation, whichever of q / -q each side happens to be.
::testing::AssertionResult sameRotation(const quat& a, const quat& b, float tolDeg = 1e-3f) {
    // The angle is in degrees, and so is tolDeg.
    const float angle = sp::quatAngle(a, b);
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// ---- handedness and Euler angles ------------------------------------------------------

struct TurnCase {
    // Turning in by degrees about axis should give out.
    vec3 axis;
    float degrees;
    vec3 in;
    vec3 out;
};

// A quarter turn carries X to Y about Z, Y to Z about X, and Z to X about Y. A flipped sign on one
// axis would send its rows to the opposite direction.
TEST(MathRotation, AngleAxisFollowsTheWorldsHandedness) {
    const TurnCase cases[] = {
        {{0, 1, 0}, 90, {0, 0, 1}, {1, 0, 0}},  // yaw right: clockwise from above
        {{0, 1, 0}, -90, {0, 0, 1}, {-1, 0, 0}},
        {{0, 1, 0}, 180, {0, 0, 1}, {0, 0, -1}},
        {{1, 0, 0}, 90, {0, 0, 1}, {0, -1, 0}},  // positive pitch looks down
        {{1, 0, 0}, 90, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 1}, 90, {0, 1, 0}, {-1, 0, 0}},  // positive roll
        {{0, 0, 1}, 90, {1, 0, 0}, {0, 1, 0}},
        {{0, 5, 0}, 90, {0, 0, 1}, {1, 0, 0}},  // axis need not be unit length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "axis (" << c.axis.x << "," << c.axis.y << ","
                                          << c.axis.z << ") by " << c.degrees);
        EXPECT_TRUE(near(sp::rotateVector(sp::angleAxis(c.degrees, c.axis), c.in), c.out));
    }
}

// The vector holds pitch, yaw and roll as x, y and z, but they are applied roll first, then pitch,
// then yaw. Rows with one angle fix the signs; only the two rows with two angles can tell one
// order from another.
TEST(MathRotation, EulerAnglesTurnLikeTheAxesAndApplyRollPitchYaw) {
    struct Case {
        vec3 euler;
        vec3 in;
        vec3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        // Pitch before yaw: forward tips down and yaw about Y leaves it down.
        // (Yaw first would give +X.)
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        // Roll before pitch: +X rolls to +Y, which pitches to +Z. (Pitch first gives +Y.)
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "euler (" << c.euler.x << "," << c.euler.y << "," << c.euler.z << ")");
        EXPECT_TRUE(near(sp::rotateVector(sp::quatFromEuler(c.euler), c.in), c.out));
    }
}

// Angles read back are wrapped into one turn, so -10 returns as 350 and 370 as 10. Pitch reads
// back within 90 degrees of level: 120 comes back as 60 with yaw and roll both turned by 180.
TEST(MathRotation, EulerReadBackIsInZeroTo360AndRebuildsTheSameRotation) {
    struct Case {
        vec3 in;
        vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 370, 0}, {45, 10, 0}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{89, 200, 300}, {89, 200, 300}},
        {{271, 5, 0}, {271, 5, 0}},
        // Past straight down the same rotation reads with yaw and roll flipped.
        {{120, 0, 0}, {60, 180, 180}},
        {{0, 180, 0}, {0, 180, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "euler (" << c.in.x << "," << c.in.y << "," << c.in.z << ")");
        const vec3 back = sp::eulerFromQuat(sp::quatFromEuler(c.in));
        // near does not wrap angles, so a 0 that read back as 359.999 would fail here although the
        // rotation is almost the same.
        EXPECT_TRUE(near(back, c.expected, 2e-3f));
        // Compares the rotations themselves, which holds the read-back to the input even where the
        // three numbers differ, as for the 120 degree pitch.
        EXPECT_TRUE(sameRotation(sp::quatFromEuler(back), sp::quatFromEuler(c.in)));
    }
}

// With pitch at 90 or -90 degrees, yaw and roll turn about the same line, so many pairs describe
// one rotation. The test therefore asks for angles in range that rebuild the rotation, not for
// particular values.
TEST(MathRotation, EulerReadBackAtGimbalLockAndNearZeroStaysInRange) {
    const vec3 inputs[] = {{90, 30, 0},    {90, 30, 20},        {-90, 10, 45},   {270, 0, 0},
                           {0, -1e-6f, 0}, {-1e-6f, 0, -1e-6f}, {360, 720, -360}};
    for (const vec3& in : inputs) {
        SCOPED_TRACE(::testing::Message()
                     << "euler (" << in.x << "," << in.y << "," << in.z << ")");
        const vec3 back = sp::eulerFromQuat(sp::quatFromEuler(in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The tiny negative inputs aim at this bound. Floats just below 360 are about 3e-5
            // apart, so -1e-6 + 360 rounds to exactly 360, and a wrap that only adds a turn would
            // leave the range.
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_TRUE(sameRotation(sp::quatFromEuler(back), sp::quatFromEuler(in), 5e-3f));
    }
}

// Neither argument has to be unit length, and up need not be perpendicular to forward; forward is
// met exactly and up as nearly as that allows.
TEST(MathRotation, LookRotationPointsZForwardAndKeepsYUp) {
    const struct {
        vec3 forward;
        vec3 up;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},    {{1, 1, 0}, {0, 1, 0}},
        {{0, -1, 1}, {0, 1, 0}}, {{3, -2, 5}, {0.2f, 1, 0}}, {{0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward (" << c.forward.x << "," << c.forward.y << ","
                                          << c.forward.z << ")");
        const quat q = sp::lookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(near(sp::rotateVector(q, {0, 0, 1}), glm::normalize(c.forward)));
        // +Y is up with the forward component removed, i.e. as close to up as allowed.
        const vec3 f = glm::normalize(c.forward);
        // Takes out the part of up that lies along forward. For forward (1, 1, 0) and up (0, 1, 0)
        // this leaves (-0.5, 0.5, 0), which normalises to about (-0.71, 0.71, 0).
        const vec3 wantUp = glm::normalize(c.up - glm::dot(c.up, f) * f);
        EXPECT_TRUE(near(sp::rotateVector(q, {0, 1, 0}), wantUp));
    }
    // With no up given, +Y is used.
    EXPECT_TRUE(sameRotation(sp::lookRotation({1, 0, 0}), sp::angleAxis(90, {0, 1, 0})));
    // Looking down at 45 degrees is a positive pitch.
    EXPECT_TRUE(near(sp::eulerFromQuat(sp::lookRotation({0, -1, 1})), {45, 0, 0}, 1e-3f));
}

TEST(MathRotation, LookRotationDegenerateInputs) {
    // A zero forward has no direction to look in and gives the identity rotation.
    EXPECT_TRUE(sameRotation(sp::lookRotation({0, 0, 0}), quat(1, 0, 0, 0)));
    for (const vec3 f : {vec3(0, 1, 0), vec3(0, -3, 0)}) {
        // Forward lies along the up axis here, so their cross product is zero and normalising it
        // would give NaN. The roll is then a free choice, which is why only the forward direction
        // is checked.
        const quat q = sp::lookRotation(f, {0, 1, 0});
        EXPECT_FALSE(std::isnan(q.w));
        EXPECT_TRUE(near(sp::rotateVector(q, {0, 0, 1}), glm::normalize(f)));
    }
    // Forward parallel to an up along -Z.
    EXPECT_TRUE(
        near(sp::rotateVector(sp::lookRotation({0, 0, -1}, {0, 0, 1}), {0, 0, 1}), {0, 0, -1}));
}

// ---- critically damped smoothing ------------------------------------------------------

TEST(MathSmoothDamp, RetainedFractionPerFrameIsFrameRateIndependent) {
    // With the velocity reset each frame and smoothTime = dt * speed, each frame keeps the
    // same fraction of the remaining distance whatever the frame rate.
    const struct {
        // Smoothing time in frames: smoothTime is dt times this.
        float speed;
        // Share of the distance to the goal that is left after one frame.
        float fraction;
    } rigs[] = {{14.5f, 0.99151f}, {12.5f, 0.98871f}};
    for (const auto& rig : rigs) {
        for (const float fps : {30.0f, 60.0f, 144.0f}) {
            SCOPED_TRACE(::testing::Message() << "speed " << rig.speed << " at " << fps);
            const float dt = 1.0f / fps;
            float v = 0.0f;
            // The ratio of dt to smoothTime is 1 / speed at every frame rate, so dt cancels out
            // and one fraction fits all three rates. The goal is 0, so dividing the result by the
            // start of 10 gives the share that is left.
            EXPECT_NEAR(sp::smoothDamp(10.0f, 0.0f, v, dt * rig.speed, dt) / 10.0f, rig.fraction,
                        1e-5f);

            // Several frames compound, and the vector form agrees per coordinate.
            vec3 p(10.0f, -4.0f, 2.0f);
            const vec3 goal(1.0f, 1.0f, 1.0f);
            for (int i = 0; i < 20; ++i) {
                // smoothDamp writes the velocity back through this argument. Declaring it inside
                // the loop resets it each frame, which the constant fraction depends on.
                vec3 vv(0.0f);
                p = sp::smoothDamp(p, goal, vv, dt * rig.speed, dt);
            }
            // The start is (9, -5, 1) from the goal, and each frame multiplies that by the
            // fraction. For 0.99151, twenty frames leave about 0.843 of it, or roughly (7.6, -4.2,
            // 0.8).
            const float k = std::pow(rig.fraction, 20.0f);
            EXPECT_TRUE(near(p - goal, vec3(9.0f, -5.0f, 1.0f) * k, 1e-3f));
        }
    }
}

TEST(MathSmoothDamp, ZeroFrameTimeMovesNothing) {
    float v = 3.0f;
    // Equality is exact on purpose: a frame of no length must hand back its input, not something
    // close to it.
    EXPECT_EQ(sp::smoothDamp(5.0f, 0.0f, v, 0.3f, 0.0f), 5.0f);
    EXPECT_EQ(v, 3.0f);  // a paused frame keeps the running velocity for later

    vec3 vv(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(sp::smoothDamp(vec3(5, 6, 7), vec3(0), vv, 0.3f, 0.0f), vec3(5, 6, 7));
    EXPECT_EQ(vv, vec3(1, 2, 3));

    // Already at the goal while paused: no 0/0.
    v = 3.0f;
    EXPECT_EQ(sp::smoothDamp(2.0f, 2.0f, v, 0.3f, 0.0f), 2.0f);
    EXPECT_FALSE(std::isnan(v));
}

// The velocity is carried from frame to frame here, unlike in the fraction test. The 180 frames
// cover 3 s, ten times the smoothing time, which is enough to settle within the tolerance.
TEST(MathSmoothDamp, ApproachesWithoutOvershootAndClampsWhenItWould) {
    // A running velocity at 60 fps glides in from one side and settles.
    float x = 0.0f, v = 0.0f;
    vec3 p(0.0f), pv(0.0f);
    for (int i = 0; i < 180; ++i) {
        const float before = x;
        x = sp::smoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        p = sp::smoothDamp(p, vec3(10, 0, -10), pv, 0.3f, 1.0f / 60.0f);
        // Checked on every frame, since an overshoot that later swung back would not show in the
        // final position.
        ASSERT_GE(x, before);
        ASSERT_LE(x, 10.0f);
        ASSERT_LE(p.x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    EXPECT_TRUE(near(p, vec3(10, 0, -10), 0.02f));

    // A big step with a fast velocity would land past the goal: it stops on it instead.
    v = 100.0f;
    // Undamped, 100 units per second over 0.1 s would be 10 units, while the goal is 1 away. The
    // result is exactly the goal, and the velocity is cleared so that the next frame does not set
    // off past it.
    EXPECT_EQ(sp::smoothDamp(0.0f, 1.0f, v, 0.1f, 0.1f), 1.0f);
    EXPECT_EQ(v, 0.0f);
    vec3 vv(100.0f, 0.0f, 0.0f);
    EXPECT_EQ(sp::smoothDamp(vec3(0), vec3(1, 0, 0), vv, 0.1f, 0.1f), vec3(1, 0, 0));
    EXPECT_EQ(vv, vec3(0));

    // A zero smoothing time is floored rather than dividing by zero: all but there at once.
    v = 0.0f;
    EXPECT_NEAR(sp::smoothDamp(0.0f, 1.0f, v, 0.0f, 1.0f / 60.0f), 1.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(v));
}

// This form takes the speed limit between the smoothing time and the frame time. The goal is far
// enough away for the limit of 2 to govern the motion.
TEST(MathSmoothDamp, MaxSpeedLimitsHowFarItGoes) {
    float x = 0.0f, v = 0.0f;
    vec3 p(0.0f), pv(0.0f);
    for (int i = 0; i < 60; ++i) {
        x = sp::smoothDamp(x, 100.0f, v, 0.5f, 2.0f, 1.0f / 60.0f);
        p = sp::smoothDamp(p, vec3(0, 0, 100), pv, 0.5f, 2.0f, 1.0f / 60.0f);
    }
    // The lower bound makes sure the limit slows the motion without stopping it.
    EXPECT_GT(x, 0.5f);
    EXPECT_LE(x, 2.0f + 1e-3f);  // one second at 2 units per second at most
    // Moving along a single axis, the vector form has to agree with the scalar one.
    EXPECT_NEAR(p.z, x, 1e-4f);
}

// ---- scalars and angles ---------------------------------------------------------------

TEST(MathAngles, DeltaAngleIsTheShortestSignedDifference) {
    // d is b - a brought into the range above -180 up to and including 180. From 350 to 10 the
    // difference is -340, and adding a turn gives 20. Exactly half a turn comes out as +180 even
    // for b = -180.
    const struct {
        float a, b, d;
    } cases[] = {
        {0, 90, 90},    {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180},
        {0, 181, -179}, {0, 540, 180}, {720, 0, 0},    {-30, 30, 60}, {170, -170, 20},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(sp::deltaAngle(c.a, c.b), c.d, 1e-4f) << c.a << " -> " << c.b;
    }
}

// The result is a plus t times the shortest difference and is not wrapped afterwards. From 350 to
// 10 the difference is 20, so halfway is 360, not 0, and the far end is 370, not 10. From 0 to 270
// the way is -90, so halfway is -45.
TEST(MathAngles, LerpAngleGoesTheShorterWayAndClampsT) {
    const struct {
        float a, b, t, out;
    } cases[] = {
        {350, 10, 0.5f, 360}, {350, 10, 0.25f, 355}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, -45},
        {350, 10, 2.0f, 370}, {350, 10, -1.0f, 350}, {90, 90, 0.5f, 90}, {0, 90, 1.0f, 90},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(sp::lerpAngle(c.a, c.b, c.t), c.out, 1e-4f)
            << c.a << " -> " << c.b << " by " << c.t;
    }
}

// Going from 350 to 10 leaves 20 degrees to cover. A step of 5 reaches 355, while a step of 30
// covers it all and returns the target as it was given, 10 and not 370.
TEST(MathAngles, MoveTowardsAngleStepsTheShortWayAndLandsExactly) {
    EXPECT_NEAR(sp::moveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(sp::moveTowardsAngle(10, 350, 5), 5, 1e-4f);
    EXPECT_EQ(sp::moveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(MathScalar, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(sp::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(sp::moveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    EXPECT_EQ(sp::moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(sp::moveTowards(10.0f, 10.0f, 3.0f), 10.0f);

    // The target is 5 away, so a step of 2 covers two fifths of it: (1.2, 1.6, 0).
    EXPECT_TRUE(near(sp::moveTowards(vec3(0), vec3(3, 4, 0), 2.0f), vec3(1.2f, 1.6f, 0)));
    EXPECT_EQ(sp::moveTowards(vec3(0), vec3(3, 4, 0), 5.0f), vec3(3, 4, 0));
    EXPECT_EQ(sp::moveTowards(vec3(0), vec3(3, 4, 0), 6.0f), vec3(3, 4, 0));
    // No distance and no step: the direction would be 0/0 if it were worked out here.
    EXPECT_EQ(sp::moveTowards(vec3(1), vec3(1), 0.0f), vec3(1));

    // Stepping at 5 units/s in 0.02 s steps arrives exactly, so vector equality ends it.
    vec3 p(0, 0, 0);
    const vec3 goal(0.3f, 2.7f, -1.1f);
    int steps = 0;
    // The step limit only ends the loop if the goal is never reached.
    while (!sp::vecEqual(p, goal) && steps < 1000) {
        const float before = glm::length(goal - p);
        p = sp::moveTowards(p, goal, 5.0f * 0.02f);
        ASSERT_LE(glm::length(goal - p), before);
        ++steps;
    }
    EXPECT_EQ(p, goal);
    // The goal is about 2.93 away, so steps of 0.1 take 29 full ones and a shorter last one, 30 in
    // all.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(glm::length(goal) / 0.1f)));
}

TEST(MathScalar, SmoothStepUsesTheHermiteCurveWithClampedT) {
    // The curve is t * t * (3 - 2t) scaled between from and to. At 0.25 that is 0.0625 * 2.5 =
    // 0.15625; at 0.75 it is 0.84375, so 10 to 20 gives 18.4375. The range may also run downward,
    // as from 5 to 1.
    const struct {
        float from, to, t, out;
    } cases[] = {
        {0, 1, 0, 0}, {0, 1, 0.5f, 0.5f},        {0, 1, 0.25f, 0.15625f}, {0, 1, -1, 0},
        {0, 1, 2, 1}, {10, 20, 0.75f, 18.4375f}, {5, 1, 0.5f, 3},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(sp::smoothStep(c.from, c.to, c.t), c.out, 1e-5f)
            << c.from << ".." << c.to << " at " << c.t;
    }
}

TEST(MathScalar, ClampLerpRepeatInverseLerp) {
    EXPECT_EQ(sp::clamp(1.5f / 0.99f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(sp::clamp(-3, 0, 9), 0);
    EXPECT_EQ(sp::clamp(12, 0, 9), 9);
    EXPECT_EQ(sp::clamp01(0.25f), 0.25f);
    EXPECT_EQ(sp::lerp(2.0f, 4.0f, 1.5f), 4.0f);  // factor clamped
    EXPECT_EQ(sp::lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(sp::lerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_TRUE(near(sp::lerp(vec3(0), vec3(2, 4, 6), 0.5f), vec3(1, 2, 3)));
    // Negative values wrap upward, where std::fmod would keep the sign and return -1.
    EXPECT_NEAR(sp::repeat(-1.0f, 360.0f), 359.0f, 1e-4f);
    EXPECT_NEAR(sp::repeat(720.0f, 360.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(sp::repeat(2.5f, 1.0f), 0.5f, 1e-6f);
    EXPECT_EQ(sp::inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(sp::inverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
    // Reversed ends work as well: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(sp::inverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    // With both ends equal the division would be by zero; the result is 0 instead.
    EXPECT_EQ(sp::inverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    // In float, 1 + 1e-7 rounds to the next value after 1, the smallest difference there is.
    EXPECT_TRUE(sp::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(sp::approximately(1.0f, 1.001f));
    EXPECT_TRUE(sp::approximately(0.0f, 0.0f));
}

TEST(MathScalar, VecEqualAtTheSquaredDistanceBoundary) {
    const vec3 base(12.0f, -3.0f, 0.5f);
    // Vectors count as equal when they are less than about 1e-5 apart. The diagonal rows show that
    // distance decides and not each coordinate: 0.8e-5 on two axes is under the limit on both, yet
    // 1.13e-5 away in all.
    const struct {
        vec3 offset;
        bool equal;
    } cases[] = {
        {{0, 0, 0}, true},
        {{0.99e-5f, 0, 0}, true},
        {{0, 0, -0.99e-5f}, true},
        {{0.6e-5f, 0.6e-5f, 0}, true},  // 0.85e-5 away
        {{1.01e-5f, 0, 0}, false},
        {{0, -1.01e-5f, 0}, false},
        {{0.8e-5f, 0.8e-5f, 0}, false},  // 1.13e-5 away
        {{1e-3f, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // Offsets applied to a round origin so the float distance is the intended one.
        EXPECT_EQ(sp::vecEqual(vec3(0), c.offset), c.equal)
            << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    }
    // Near 12, floats are about 1e-6 apart, ten times the 1e-7 margin used in the rows above. Away
    // from the origin only clear cases are therefore checked.
    EXPECT_TRUE(sp::vecEqual(base, base));
    EXPECT_FALSE(sp::vecEqual(base, base + vec3(0, 0.001f, 0)));
}

// ---- spherical interpolation ----------------------------------------------------------

TEST(MathSlerp, VectorsTurnDirectionAndBlendLength) {
    // Sine and cosine of 45 degrees, the direction halfway between +X and +Z.
    const float h = std::sqrt(0.5f);
    // Direction and length are blended separately: halfway between lengths 1 and 2 is 1.5. A
    // straight blend would give (0.5, 0, 1), with a different direction and a shorter length.
    EXPECT_TRUE(near(sp::slerp(vec3(1, 0, 0), vec3(0, 0, 2), 0.5f), vec3(h, 0, h) * 1.5f));
    EXPECT_TRUE(near(sp::slerp(vec3(1, 0, 0), vec3(0, 0, 2), 0.0f), vec3(1, 0, 0)));
    EXPECT_TRUE(near(sp::slerp(vec3(1, 0, 0), vec3(0, 0, 2), 3.0f), vec3(0, 0, 2)));
    EXPECT_TRUE(near(sp::slerp(vec3(1, 0, 0), vec3(0, 0, 2), -1.0f), vec3(1, 0, 0)));
    // A third of the way turns a third of the angle.
    const vec3 third = sp::slerp(vec3(0, 0, 1), vec3(1, 0, 0), 1.0f / 3.0f);
    EXPECT_NEAR(glm::degrees(std::atan2(third.x, third.z)), 30.0f, 1e-3f);

    // Opposite directions pass through some perpendicular, keeping the length.
    const vec3 mid = sp::slerp(vec3(2, 0, 0), vec3(-2, 0, 0), 0.5f);
    EXPECT_NEAR(glm::length(mid), 2.0f, 1e-4f);
    EXPECT_NEAR(mid.x, 0.0f, 1e-4f);
    // Parallel and zero-length inputs degrade to a straight blend.
    EXPECT_TRUE(near(sp::slerp(vec3(0, 1, 0), vec3(0, 3, 0), 0.5f), vec3(0, 2, 0)));
    // A zero vector has no direction to turn from, so the blend is linear: a quarter of 4 is 1.
    EXPECT_TRUE(near(sp::slerp(vec3(0), vec3(0, 0, 4), 0.25f), vec3(0, 0, 1)));
    // Converges on a target position the way a glide calls it every frame.
    vec3 p(10, 2, -5);
    const vec3 target(-3, 4, 8);
    // Each pass keeps about nine tenths of the turn and length still to go, so the goal is
    // approached but not hit. Some 140 passes bring the gap under vecEqual's 1e-5, which ends the
    // loop; 400 is only a guard.
    for (int i = 0; i < 400 && !sp::vecEqual(p, target); ++i) p = sp::slerp(p, target, 0.1f);
    EXPECT_TRUE(sp::vecEqual(p, target));
}

TEST(MathSlerp, RotationsTakeTheShorterArc) {
    const quat a(1, 0, 0, 0);
    const quat b = sp::angleAxis(90, {0, 1, 0});
    EXPECT_TRUE(sameRotation(sp::slerp(a, b, 0.5f), sp::angleAxis(45, {0, 1, 0})));
    // -b is the same rotation as b with its sign flipped. Interpolating toward it without flipping
    // it back would take the long way round and stand at 225 degrees halfway.
    EXPECT_TRUE(sameRotation(sp::slerp(a, -b, 0.5f), sp::angleAxis(45, {0, 1, 0})));
    EXPECT_TRUE(sameRotation(sp::slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(sp::slerp(a, b, -1.0f), a));
    // 350 -> 10 degrees of yaw goes through 0, not through 180.
    const quat mid = sp::slerp(sp::angleAxis(350, {0, 1, 0}), sp::angleAxis(10, {0, 1, 0}), 0.5f);
    EXPECT_TRUE(sameRotation(mid, a));
}

TEST(MathSlerp, QuatAngleAndRotateTowards) {
    const quat id(1, 0, 0, 0);
    EXPECT_NEAR(sp::quatAngle(id, sp::angleAxis(30, {0, 1, 0})), 30.0f, 1e-3f);
    // The result is the smaller of the two ways round, so a 270 degree turn counts as 90.
    EXPECT_NEAR(sp::quatAngle(id, sp::angleAxis(270, {0, 1, 0})), 90.0f, 1e-3f);
    // Guards small angles. The cosine of half this angle differs from 1 by about 4e-9, which a
    // float cannot hold, so an angle taken from the arc cosine alone would read 0.
    EXPECT_NEAR(sp::quatAngle(id, sp::angleAxis(0.01f, {1, 0, 0})), 0.01f, 1e-4f);
    EXPECT_NEAR(sp::quatAngle(sp::angleAxis(40, {0, 0, 1}), -sp::angleAxis(40, {0, 0, 1})), 0.0f,
                1e-4f);
    EXPECT_NEAR(sp::quatAngle(sp::angleAxis(20, {1, 0, 0}), sp::angleAxis(50, {1, 0, 0})), 30.0f,
                1e-3f);

    const quat to = sp::angleAxis(90, {0, 1, 0});
    EXPECT_TRUE(sameRotation(sp::rotateTowards(id, to, 30), sp::angleAxis(30, {0, 1, 0})));
    // A limit beyond the 90 degrees to go returns the target itself, so exact comparison can be
    // used to detect arrival. The next line does the same with no angle left to turn.
    EXPECT_EQ(sp::rotateTowards(id, to, 100), to);
    EXPECT_EQ(sp::rotateTowards(to, to, 1), to);
}

// ---- noise ----------------------------------------------------------------------------

TEST(MathNoise, IsHalfOnTheLatticeAndStaysWithinZeroToOne) {
    // This kind of noise is zero at whole-number coordinates, and zero lands on 0.5 once the
    // output is mapped to the range 0 to 1.
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            EXPECT_NEAR(sp::perlinNoise(float(x), float(y)), 0.5f, 1e-6f) << x << "," << y;

    // Start at opposite ends of the range so that the first sample replaces both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 400; ++j) {
            const float v = sp::perlinNoise(i * 0.137f - 20.0f, j * 0.173f - 30.0f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
        }
    }
    // Uses most of the range: a wrong scale or a dead table would squash it.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(MathNoise, IsContinuousAndDeterministic) {
    // Nearby points, including across cell edges, differ by little.
    const float step = 1e-3f;
    float maxJump = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float x = -5.0f + i * 0.00537f * 3.0f;
        const float y = 2.0f + i * 0.0041f;
        const float v = sp::perlinNoise(x, y);
        maxJump = std::fmax(maxJump, std::fabs(sp::perlinNoise(x + step, y) - v));
        maxJump = std::fmax(maxJump, std::fabs(sp::perlinNoise(x, y + step) - v));
    }
    // Over a step of 0.001 this allows a slope of 5 per unit; a seam between cells would jump by
    // far more.
    EXPECT_LT(maxJump, 0.005f);
    EXPECT_NEAR(sp::perlinNoise(2.9999f, 0.5f), sp::perlinNoise(3.0001f, 0.5f), 1e-3f);
    // Crosses zero, where truncating instead of rounding down would put both sides in the same
    // cell.
    EXPECT_NEAR(sp::perlinNoise(0.5f, -0.0001f), sp::perlinNoise(0.5f, 0.0001f), 1e-3f);

    EXPECT_EQ(sp::perlinNoise(12.34f, 56.78f), sp::perlinNoise(12.34f, 56.78f));
    // Not the same value everywhere off the lattice.
    std::set<float> seen;
    // Samples the middle of twenty neighbouring cells, well away from the points where the value
    // is 0.5.
    for (int i = 0; i < 20; ++i) seen.insert(sp::perlinNoise(i + 0.5f, 0.5f));
    EXPECT_GT(seen.size(), 10u);
}

// ---- random numbers -------------------------------------------------------------------

TEST(MathRandom, IntRangeExcludesMaxAndReturnsMinWhenEmpty) {
    // The fixed seed makes the draws the same on every run, so the statistical bounds below cannot
    // fail by chance.
    sp::Random r(1234);
    std::vector<int> counts(5, 0);
    for (int i = 0; i < 50000; ++i) {
        const int v = r.range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++counts[v];
    }
    // 50000 draws over five values average 10000 each, with a standard deviation of about 89, so
    // 500 is a wide margin for a fair generator.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);  // every value, about evenly

    for (int i = 0; i < 200; ++i) {
        const int v = r.range(-3, -1);
        ASSERT_TRUE(v == -3 || v == -2);
    }
    // The maximum is excluded, so 0 is the only possible value. Empty and reversed ranges return
    // the first argument.
    EXPECT_EQ(r.range(0, 1), 0);
    EXPECT_EQ(r.range(0, 0), 0);  // e.g. a pick among "count - 1" clips with one clip
    EXPECT_EQ(r.range(7, 3), 7);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so computing max - min in int
        // would overflow.
        const int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(MathRandom, FloatRangeAndValueStayWithinInclusiveBounds) {
    sp::Random r(99);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(-180.0f, 180.0f);
        ASSERT_GE(v, -180.0f);
        ASSERT_LE(v, 180.0f);
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
        const float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // Unlike the integer form, which returns its first argument for reversed bounds, the float
        // form draws from the interval between them.
        const float w = r.range(5.0f, 2.0f);  // reversed bounds
        ASSERT_GE(w, 2.0f);
        ASSERT_LE(w, 5.0f);
    }
    // A 10 degree band is 1/36 of the range, so about 555 of the 20000 draws should land in it at
    // each end.
    EXPECT_LT(lo, -170.0f);
    EXPECT_GT(hi, 170.0f);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

// Integer and float draws alternate, so the two generators must stay in step across both kinds.
TEST(MathRandom, SameSeedSameSequence) {
    sp::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int va = a.range(0, 1000);
        EXPECT_EQ(va, b.range(0, 1000));
        // A single mismatch in fifty draws is enough, since generators with different seeds may
        // still agree now and then.
        differs |= va != c.range(0, 1000);
        EXPECT_EQ(a.value(), b.value());
        c.value();
    }
    EXPECT_TRUE(differs);
    a.seed(7);
    b.seed(7);
    EXPECT_EQ(a.range(-50.0f, 50.0f), b.range(-50.0f, 50.0f));
    // Compares addresses: each call must return the same generator, not a copy.
    EXPECT_EQ(&sp::Random::shared(), &sp::Random::shared());
}

}  // namespace
