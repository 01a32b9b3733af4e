/*
 * Checks keyframe curve evaluation, then the way an animation clip turns elapsed play into local
 * time and events. Curve cases build keys by hand or through the factories and compare single
 * samples; the clip cases set a length and wrap mode and query plain time values, so no world or
 * object is involved. Event windows are open at the start and closed at the end unless the caller
 * asks for the start too, which lets consecutive frames meet without overlap.
 */
#include "platform/anim/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationClip.h"

namespace sp {
namespace {

TEST(Curve, HitsEveryKeyExactly) {
    // Each key is time, value, in-tangent, out-tangent. The tangents are deliberately uneven,
    // since they may bend the segments but must not move the value at a key.
    Curve c({{0, 1, 5, -3}, {0.5f, -2, 7, 7}, {2, 4, 0, 0}});
    EXPECT_FLOAT_EQ(c.evaluate(0), 1);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), -2);
    EXPECT_FLOAT_EQ(c.evaluate(2), 4);
}

TEST(Curve, FollowsTheHermiteSegmentBetweenKeys) {
    struct Case {
        const char* what;
        Curve curve;
        float t, expected;
    };
    const Case cases[] = {
        // Tangents equal to the chord's slope make a straight line.
        {"linear", Curve::linear(0, 0, 2, 4), 0.5f, 1.0f},
        // Flat tangents: the smooth-step shape, 3s^2 - 2s^3.
        {"flat at a quarter", Curve::easeInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"flat at the middle", Curve::easeInOut(0, 10, 4, 20), 2.0f, 15.0f},
        // h10 * dt * m0 with s = 0.5, dt = 2, m0 = 4: 0.125 * 2 * 4 = 1 above the flat value.
        {"out-tangent shapes the segment", Curve({{0, 0, 0, 4}, {2, 0, 0, 0}}), 1.0f, 1.0f},
        // ... and the in-tangent of the next key pulls the other way: h11 = -0.125.
        {"in-tangent", Curve({{0, 0, 0, 0}, {2, 0, 4, 0}}), 1.0f, -1.0f},
        {"before the first key holds it", Curve::linear(1, 3, 2, 5), 0.0f, 3.0f},
        {"after the last key holds it", Curve::linear(1, 3, 2, 5), 9.0f, 5.0f},
        {"a single key is constant", Curve::constant(7), -3.0f, 7.0f},
        {"no keys is zero", Curve(), 1.0f, 0.0f},
        {"an infinite tangent steps", Curve({{0, 1, 0, INFINITY}, {1, 9, 0, 0}}), 0.99f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(Curve, SmoothTangentsAverageTheNeighbouringSlopes) {
    Curve c({{0, 0, 0, 0}, {1, 2, 0, 0}, {2, 2, 0, 0}});
    // The slopes are 2 and then 0, so the middle key gets (2 + 0) / 2 = 1, while each end key
    // takes the slope of its only segment.
    c.smoothTangents();
    EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 2);
    EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 1);
    EXPECT_FLOAT_EQ(c.keys()[2].inTangent, 0);
}

TEST(Curve, LoopsAndPingPongsPastItsEnds) {
    Curve c = Curve::linear(0, 0, 2, 2);
    c.postWrap = CurveWrap::Loop;
    // The curve is 2 long, so 2.5 is 0.5 into the next pass: Loop reads 0.5, PingPong runs back to
    // 2 - 0.5 = 1.5.
    EXPECT_NEAR(c.evaluate(2.5f), 0.5f, 1e-5f);
    c.postWrap = CurveWrap::PingPong;
    EXPECT_NEAR(c.evaluate(2.5f), 1.5f, 1e-5f);
    c.preWrap = CurveWrap::Loop;
    EXPECT_NEAR(c.evaluate(-0.5f), 1.5f, 1e-5f);
}

TEST(Curve, KeysAddedOutOfOrderAreSorted) {
    Curve c;
    c.addKey({2, 20, 10, 10});
    c.addKey({0, 0, 10, 10});
    c.addKey({1, 10, 10, 10});
    // Every tangent equals the slope of 10, so once the keys are in time order the curve is a
    // straight line and 1.5 gives 15.
    EXPECT_NEAR(c.evaluate(1.5f), 15, 1e-4f);
}

TEST(ClipTime, WrapModesMapElapsedPlayIntoTheClip) {
    AnimationClip clip;
    clip.setLength(2);
    struct Case {
        WrapMode wrap;
        double elapsed;
        float local;
        bool finished;
    };
    // With a length of 2, Loop takes 5 to 5 - 4 = 1, and PingPong repeats every 4, so 3 comes back
    // to 1 and 4.5 is 0.5 again. Once and ClampForever both hold 2 past the end, but only Once
    // reports finished.
    const Case cases[] = {
        {WrapMode::Once, 1.5, 1.5f, false},     {WrapMode::Once, 3, 2, true},
        {WrapMode::Loop, 5, 1, false},          {WrapMode::PingPong, 3, 1, false},
        {WrapMode::PingPong, 4.5, 0.5f, false}, {WrapMode::ClampForever, 9, 2, false},
    };
    for (const Case& c : cases) {
        clip.wrap = c.wrap;
        EXPECT_NEAR(clip.localTime(c.elapsed), c.local, 1e-6f)
            << wrapModeName(c.wrap) << " " << c.elapsed;
        EXPECT_EQ(clip.finishedAt(c.elapsed), c.finished)
            << wrapModeName(c.wrap) << " " << c.elapsed;
    }
}

TEST(ClipEvents, EachPassOfALoopMeetsEveryEventOnce) {
    AnimationClip clip;
    clip.wrap = WrapMode::Loop;
    clip.setLength(1);
    clip.addEvent(0.25f, "A");
    clip.addEvent(0.75f, "B");
    std::vector<const ClipEvent*> got;
    clip.eventsBetween(0.5, 3.3, false, got);  // B, then A B twice, then A
    std::string order;
    for (auto* e : got) order += e->op;
    EXPECT_EQ(order, "BABABA");

    // Split into frames, the same window gives the same events: none twice, none lost.
    std::string framed;
    // Each window starts at the exact value the last one ended on. The 1e-9 margin stops rounding
    // in the repeated 0.1 from adding a sliver after the 28th step.
    for (double t = 0.5; t < 3.3 - 1e-9; t += 0.1) {
        std::vector<const ClipEvent*> step;
        clip.eventsBetween(t, std::min(t + 0.1, 3.3), false, step);
        for (auto* e : step) framed += e->op;
    }
    EXPECT_EQ(framed, order);
}

TEST(ClipEvents, StartAndPingPongTurnsCountOnce) {
    AnimationClip clip;
    clip.setLength(1);
    clip.addEvent(0, "S");
    clip.addEvent(1, "E");
    std::vector<const ClipEvent*> got;
    clip.eventsBetween(0, 0.5, false, got);
    EXPECT_TRUE(got.empty()) << "an event at the window's open start is not passed";
    clip.eventsBetween(0, 0.5, true, got);
    ASSERT_EQ(got.size(), 1u) << "a fresh play includes its start";

    clip.wrap = WrapMode::PingPong;
    got.clear();
    // A turn touches its end event from both directions but must report it a single time, hence
    // five events over four lengths.
    clip.eventsBetween(0, 4, true, got);  // S, E at 1, S at 2, E at 3, S at 4
    std::string order;
    for (auto* e : got) order += e->op;
    EXPECT_EQ(order, "SESES");

    clip.wrap = WrapMode::Once;
    got.clear();
    clip.eventsBetween(0.5, 50, false, got);
    EXPECT_EQ(got.size(), 1u) << "a clip that plays once meets its end once";
}

}  // namespace
}  // namespace sp
