/*
 * Exercises the Animation component by building a small object, attaching it to a world, stepping
 * fixed frames and reading back what the clips wrote. Values come from linear or constant curves,
 * so an expected number is simply the curve at the summed frame time. Results are read in three
 * places: the child's transform or a component field, the journal the probe fills when an event
 * fires, and the log for refused requests. Clips are assigned before playing, since playing by
 * name looks them up. The last two tests leave ordinary playback for extreme speeds and elapsed
 * times.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/ValueLimits.h"
#include "tests/platform/anim/AnimFixture.h"

namespace sp::test {
namespace {

constexpr float kFrame = 0.1f;

// Adds one ready-made rig to the shared fixture: a once ramp as the default clip, plus two clips
// that can be played by name.
class AnimationTest : public AnimTest {
protected:
    // Built dormant so the clips are in place when it is enabled.
    Animation* makeAnimation(SceneObject*& rig, bool autoPlay = true) {
        // The rig goes back through the reference because tests read the arm from it, while the
        // return value is the component they drive.
        rig = world.createDetached("lift");
        world.createObject("Arm", rig);
        probe = addProbe(*rig, journal, "lift");
        Animation* a = rig->addComponent<Animation>();
        a->playAutomatically = autoPlay;
        // The default clip sits apart from the named list, so a test can replace it without
        // touching the list.
        a->clip = rampClip("Up", 0, 10, 1);
        a->clips = {rampClip("Door_Open", 0, -4, 0.5f),
                    poseClip("Door_Close", "Arm", 0, 4, 1, WrapMode::Loop)};
        // Attaching comes last because it enables the component, and automatic play needs the clip
        // and the flag set by then.
        world.attach(*rig);
        return a;
    }
};

TEST_F(AnimationTest, DefaultClipPlaysWhenEnabledAndHoldsItsEnd) {
    SceneObject* rig;
    Animation* a = makeAnimation(rig);
    EXPECT_TRUE(a->isPlaying());
    // Five 0.1 s frames make 0.5 s of a 1 s ramp from 0 to 10, so x is 5. Six more reach 1.1 s,
    // past the end.
    world.stepFrames(5, kFrame);
    EXPECT_NEAR(arm(rig).x, 5, 1e-4f);
    world.stepFrames(6, kFrame);
    EXPECT_FALSE(a->isPlaying()) << "a once clip ends";
    EXPECT_NEAR(arm(rig).x, 10, 1e-4f);
    // Once it has ended, game code may move the object again.
    rig->find("Arm")->transform().setLocalPosition({3, 0, 0});
    // If the ended clip still wrote its last pose, these frames would pull x from 3 back to 10.
    world.stepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(arm(rig).x, 3);
}

TEST_F(AnimationTest, PlayByNameOrTheSwappedDefault) {
    SceneObject* rig;
    Animation* a = makeAnimation(rig, false);
    world.step(kFrame);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(a->play("Door_Open"));
    // 0.2 s into a 0.5 s ramp from 0 to -4 gives -4 * 0.4 = -1.6.
    world.stepFrames(2, kFrame);
    EXPECT_TRUE(a->isPlaying("Door_Open"));
    EXPECT_NEAR(arm(rig).x, -1.6f, 1e-4f);

    // As the lift does: set the default clip, then play it.
    a->clip = rampClip("Down", 10, 0, 1);
    a->play();
    world.stepFrames(5, kFrame);
    EXPECT_FALSE(a->isPlaying("Door_Open"));
    EXPECT_NEAR(arm(rig).x, 5, 1e-4f);

    // A failed play must not disturb the current clip, which is why Down is still expected to be
    // playing afterwards.
    EXPECT_FALSE(a->play("Nope"));
    EXPECT_TRUE(logged("no clip 'Nope'"));
    EXPECT_TRUE(a->isPlaying("Down"));
}

TEST_F(AnimationTest, CrossFadeBlendsFromTheHeldPoseIntoTheNextClip) {
    SceneObject* rig;
    Animation* a = makeAnimation(rig, false);
    a->play("Door_Open");
    world.stepFrames(6, kFrame);  // done, held at -4
    EXPECT_FALSE(a->isPlaying());
    ASSERT_TRUE(a->crossFade("Door_Close", 0.4f));
    // 0.2 s of a 0.4 s fade weighs both sides equally: -4 * 0.5 + 4 * 0.5 = 0. Three more frames
    // pass the end of the fade, leaving only the new clip's 4.
    world.stepFrames(2, kFrame);  // halfway: -4 towards 4
    EXPECT_NEAR(arm(rig).x, 0, 1e-4f);
    world.stepFrames(3, kFrame);
    EXPECT_NEAR(arm(rig).x, 4, 1e-4f);
    EXPECT_TRUE(a->isPlaying("Door_Close"));

    // Fading to the clip already playing changes nothing.
    const double t = a->time("Door_Close");
    a->crossFade("Door_Close", 0.4f);
    // A restart would put the time back near 0; instead it advances by exactly one frame.
    world.step(kFrame);
    EXPECT_NEAR(a->time("Door_Close"), t + kFrame, 1e-5);
    // Only the name is passed, so the fade length is left to the operation and the check asks
    // merely that x has begun to leave 4.
    EXPECT_TRUE(callOp(*a, "CrossFade", Arg::ofString("Door_Open")));
    world.step(kFrame);
    EXPECT_LT(arm(rig).x, 4);
}

TEST_F(AnimationTest, FieldTracksDriveComponentValuesThroughTheRegistry) {
    SceneObject* bar = world.createDetached("bar");
    Gauge* g = bar->addComponent<Gauge>();
    Animation* a = bar->addComponent<Animation>();
    auto fill = std::make_shared<AnimationClip>();
    fill->name = "loading_fill";
    fill->addFieldCurve("", "Gauge", "fill", 0, Curve::linear(0, 0, 2, 1));
    // Channel 3 is the alpha of the colour. The other channels have no curve and must keep their
    // value of 1.
    fill->addFieldCurve("", "Gauge", "color", 3, Curve::linear(0, 1, 2, 0));
    fill->addFieldCurve("", "Gauge", "label", 0, Curve::constant(1));  // not animatable
    fill->addFieldCurve("", "Missing", "x", 0, Curve::constant(1));
    a->clips = {fill};
    a->playAutomatically = false;
    world.attach(*bar);
    a->play("loading_fill");
    // One second is half of the 2 s curves, so fill rises to 0.5 and alpha falls to 0.5. The two
    // tracks that cannot be bound are logged without stopping these.
    world.stepFrames(10, kFrame);
    EXPECT_NEAR(g->fill, 0.5f, 1e-4f);
    EXPECT_NEAR(g->color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(g->color.r, 1);
    EXPECT_TRUE(logged("no animatable field 'label'"));
    EXPECT_TRUE(logged("no Missing on 'bar'"));
}

TEST_F(AnimationTest, ActiveTracksSwitchChildrenOnAndOff) {
    SceneObject* rig;
    Animation* a = makeAnimation(rig, false);
    auto blink = std::make_shared<AnimationClip>();
    blink->name = "Blink";
    // Infinite slopes turn the curve into steps: on from 0, off from 0.5, on again at 1. The
    // samples at 0.3, 0.6 and 1.1 s fall clear of the switching times.
    blink->addCurve("Arm", ClipProperty::Active, 0,
                    Curve({{0, 1, 0, INFINITY}, {0.5f, 0, 0, INFINITY}, {1, 1, 0, 0}}));
    a->clips.push_back(blink);
    a->play("Blink");
    world.stepFrames(3, kFrame);
    EXPECT_TRUE(rig->find("Arm")->activeSelf());
    world.stepFrames(3, kFrame);
    EXPECT_FALSE(rig->find("Arm")->activeSelf());
    world.stepFrames(5, kFrame);
    EXPECT_TRUE(rig->find("Arm")->activeSelf());
}

TEST_F(AnimationTest, ClipEventCallsTheObjectsOperationOnce) {
    SceneObject* rig;
    Animation* a = makeAnimation(rig, false);
    auto once = rampClip("Throw", 0, 1, 1);
    once->addEvent(1, "Ping");
    once->addEvent(0, "Ping", Arg::ofInt(0));
    a->clips.push_back(once);
    a->play("Throw");
    // Three seconds run well past the 1 s clip, so an event placed exactly at its end would show
    // up repeatedly if holding the last pose fired it again.
    world.stepFrames(30, kFrame);
    EXPECT_EQ(journal.count("lift.Ping()"), 1u);
    EXPECT_EQ(journal.count("lift.Ping(int 0)"), 1u)
        << "an event at the start fires on the first update";
}

TEST_F(AnimationTest, SpeedsNoClipCanPlayAtAreRefusedWhereTheyAreSet) {
    SceneObject* rig;
    Animation* a = makeAnimation(rig, false);
    Animator* animator = rig->addComponent<Animator>();
    struct Case {
        float speed;
        bool accepted;
    };
    const Case cases[] = {{3.4e38f, false}, {-3.4e38f, false}, {INFINITY, false}, {NAN, false},
                          {101, false},     {100, true},       {-100, true},      {0, true}};
    for (const Case& c : cases) {
        // Resetting to 0.5 before each case makes a refused value visible: the old speed must
        // survive. It also keeps NAN out of the equality checks, where it would never compare
        // equal.
        a->setSpeed(0.5f);
        animator->setSpeed(0.5f);
        EXPECT_EQ(a->setSpeed(c.speed), c.accepted) << c.speed;
        EXPECT_EQ(animator->setSpeed(c.speed), c.accepted) << c.speed;
        EXPECT_EQ(a->speed(), c.accepted ? c.speed : 0.5f) << c.speed;
        EXPECT_EQ(animator->speed(), c.accepted ? c.speed : 0.5f) << c.speed;
    }
    EXPECT_TRUE(logged("refused: it must be finite and within 100 either way"));

    // A controller built in code meets the same rule for its states.
    AnimatorController controller;
    controller.layers.push_back({"Base", 1, 0, {{"Swim", rampClip("Swim", 0, 1, 1), 3.4e38f}}, {}});
    std::string error;
    // finish() rejects the controller as a whole and names the offending state in the error text.
    EXPECT_FALSE(controller.finish(error));
    EXPECT_NE(error.find("state 'Swim' has speed"), std::string::npos) << error;
}

TEST_F(AnimationTest, TheEventSweepStaysBoundedWhateverTheElapsedTime) {
    // Elapsed play far past any integer's range, from a stalled frame or a very long run.
    for (WrapMode wrap : {WrapMode::Loop, WrapMode::PingPong, WrapMode::Once}) {
        auto clip = poseClip("Spin", "Arm", 0, 1, 0.001f, wrap);
        clip->addEvent(0, "Ping");
        clip->addEvent(0.0005f, "Ping", Arg::ofInt(1));
        std::vector<const ClipEvent*> out;
        // The list is never cleared, so the bound below covers all four calls together. A sweep
        // visiting each pass of the 1 ms clip would face about 3.4e41 of them here.
        clip->eventsBetween(0, 3.4e38, true, out);
        clip->eventsBetween(1e30, 2e30, false, out);
        clip->eventsBetween(1e300, INFINITY, false, out);
        clip->eventsBetween(NAN, 1, false, out);
        EXPECT_LE(out.size(), 2u * 2 * 65) << wrapModeName(wrap);
    }

    // The same through a playing component: a frame longer than a float's range of passes.
    SceneObject* rig;
    Animation* a = makeAnimation(rig, false);
    auto spin = poseClip("Spin", "Arm", 0, 1, 0.001f, WrapMode::Loop);
    spin->addEvent(0.0005f, "Ping");
    a->clips.push_back(spin);
    a->setSpeed(float(kMaxPlaybackSpeed));
    a->play("Spin");
    // At a speed of 100 this step amounts to 3e40 s of play, beyond the largest float, about
    // 3.4e38. The clip must keep playing and its event must still fire.
    world.step(3.0e38f);
    world.step(3.0e38f);
    EXPECT_TRUE(a->isPlaying("Spin"));
    EXPECT_GT(journal.count("lift.Ping()"), 0u);
}

}  // namespace
}  // namespace sp::test
