/*
 * Drives an Animator through World steps and reads the outcome from the position of the rig's arm.
 * makeController builds the state machine in code so that each state leaves its own mark: x is 0
 * in Idle, 1 in Walk, 5 in Shoot and 9 in Dash, while the Upper layer raises y to 2. makeRig
 * supplies an object with the arm and a probe, makeAnimator adds the component and its controller,
 * and a test then sets parameters or calls play and steps the world. Parameters are weighed in the
 * next step, while play and setController change the state at once.
 */
#include "platform/anim/Animator.h"

#include "tests/platform/anim/AnimFixture.h"

namespace sp::test {
namespace {

constexpr float kFrame = 0.05f;

// Idle (arm x = 0) <-> Walk (arm x = 1) on bool "Go"; any state -> Shoot (arm x = 5) on
// trigger "Fire", back to Idle at the end of the clip; a second layer "Upper" puts the arm's
// y at 2.
std::shared_ptr<AnimatorController> makeController(float blend = 0) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "test";
    c->parameters = {{"Go", ParamType::Bool, 0},
                     {"Fire", ParamType::Trigger, 0},
                     {"Speed", ParamType::Float, 0}};
    AnimatorLayer base;
    base.name = "Base";
    // Transitions name states by their place in this list: Idle 0, Walk 1, Shoot 2, Dash 3. A new
    // state belongs at the end, or the indices below and the defaultState values in the tests
    // would point elsewhere.
    base.states = {{"Idle", poseClip("Idle", "Arm", 0, 0), 1},
                   {"Walk", poseClip("Walk", "Arm", 0, 1), 1},
                   {"Shoot", poseClip("Shoot", "Arm", 0, 5, 0.5f, WrapMode::Once), 1},
                   {"Dash", poseClip("Dash", "Arm", 0, 9), 1}};
    // The blend time applies to the two ways between Idle and Walk; the other transitions cut over
    // at once.
    AnimatorTransition idleToWalk{0, 1, {{"Go", ConditionMode::If, 0, -1}}, -1, blend};
    AnimatorTransition walkToIdle{1, 0, {{"Go", ConditionMode::IfNot, 0, -1}}, -1, blend};
    AnimatorTransition anyToShoot{
        AnimatorTransition::kAnyState, 2, {{"Fire", ConditionMode::If, 0, -1}}, -1, 0};
    // No condition, just an exit time: 1.0 is one full pass, which is 0.5 s for Shoot.
    AnimatorTransition shootDone{2, 0, {}, 1.0f, 0};
    AnimatorTransition dash{1, 3, {{"Speed", ConditionMode::Greater, 2, -1}}, -1, 0};
    base.transitions = {idleToWalk, walkToIdle, shootDone, anyToShoot, dash};
    AnimatorLayer upper;
    upper.name = "Upper";
    // Channel 1 is y, which no Base state drives, so the two layers can be checked separately.
    upper.states = {{"Raise", poseClip("Raise", "Arm", 1, 2), 1}};
    c->layers = {base, upper};
    std::string error;
    // A test that replaces the transitions afterwards calls finish again; swapping a clip or a
    // default state is done without it.
    EXPECT_TRUE(c->finish(error)) << error;
    return c;
}

class AnimatorTest : public AnimTest {
protected:
    Animator* makeAnimator(SceneObject* root, std::shared_ptr<AnimatorController> c) {
        Animator* a = root->addComponent<Animator>();
        a->setController(std::move(c));
        return a;
    }
};

TEST_F(AnimatorTest, BoolTakesTheTransitionAndBack) {
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController());
    world.step(kFrame);
    EXPECT_TRUE(a->isInState("Idle"));
    EXPECT_FLOAT_EQ(arm(rig).x, 0);

    a->setBool("Go", true);
    world.step(kFrame);
    EXPECT_TRUE(a->isInState("Walk"));
    EXPECT_FLOAT_EQ(arm(rig).x, 1) << "the pose follows in the frame the bool was set";

    a->setBool("Go", false);
    world.step(kFrame);
    EXPECT_TRUE(a->isInState("Idle"));
    EXPECT_FLOAT_EQ(arm(rig).x, 0);
}

TEST_F(AnimatorTest, SwitchedOffItLeavesItsLastPoseOrPutsBackTheRestWhenAskedTo) {
    for (const bool rest : {false, true}) {
        SceneObject* rig = makeRig();
        // A rest position of 0.3 matches neither Idle's 0 nor Walk's 1, so the reading after the
        // switch-off tells a kept pose from a restored one.
        rig->find("Arm")->transform().setLocalPosition({0.3f, 0, 0});
        Animator* a = makeAnimator(rig, makeController());
        a->restOnDisable = rest;
        a->setBool("Go", true);
        world.step(kFrame);
        ASSERT_FLOAT_EQ(arm(rig).x, 1);
        a->setEnabled(false);
        EXPECT_FLOAT_EQ(arm(rig).x, rest ? 0.3f : 1) << "restOnDisable " << rest;
        a->setEnabled(true);
        world.step(kFrame);
        EXPECT_FLOAT_EQ(arm(rig).x, 1) << "on again, it plays on from its state";
    }
}

TEST_F(AnimatorTest, FloatConditionComparesWithItsThreshold) {
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController());
    a->setBool("Go", true);
    world.step(kFrame);
    a->setFloat("Speed", 2);
    world.step(kFrame);
    EXPECT_TRUE(a->isInState("Walk")) << "greater than 2 is not met by 2";
    a->setFloat("Speed", 2.5f);
    world.step(kFrame);
    EXPECT_TRUE(a->isInState("Dash"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheOneTransitionItFires) {
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController());
    a->setTrigger("Fire");
    world.step(kFrame);
    EXPECT_TRUE(a->isInState("Shoot"));
    EXPECT_FALSE(a->getTrigger("Fire"));
    EXPECT_FLOAT_EQ(arm(rig).x, 5);

    // The clip lasts 0.5 s; its exit transition returns to Idle and nothing re-enters Shoot.
    int shootFrames = 0;
    // 40 frames are 2 s, four times the length of Shoot. A trigger still set would send Idle
    // straight back into it and push the count past 10.
    for (int i = 0; i < 40; ++i) {
        world.step(kFrame);
        shootFrames += a->isInState("Shoot");
    }
    EXPECT_TRUE(a->isInState("Idle"));
    EXPECT_LE(shootFrames, 10);
}

TEST_F(AnimatorTest, AnExitTimeIsNeverTakenBeforeItIsReached) {
    // Walk leaves for Idle at 0.8 of its 1 s clip, unconditionally.
    auto c = makeController();
    c->layers[0].transitions = {{1, 0, {}, 0.8f, 0}};
    std::string error;
    ASSERT_TRUE(c->finish(error)) << error;
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, c);
    a->play("Walk");
    double played = 0;
    // Steps of 0.03 s do not divide 0.8: 26 of them make 0.78 and 27 make 0.81, so the exit is due
    // on the 27th. The limit of 2 s ends the loop if the exit never comes.
    while (a->isInState("Walk") && played < 2) {
        world.step(0.03f);
        played += 0.03;
    }
    EXPECT_GE(played, 0.8 - 1e-4) << "left Walk before its exit time";
    EXPECT_LT(played, 0.8 + 0.03 + 1e-4) << "stayed past its exit time";
}

TEST_F(AnimatorTest, ACrossFadeFinishesBeforeTheNextTransitionStarts) {
    // Idle fades into Walk over 0.4 s; Walk's way on to Dash is open from the start.
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController(0.4f));
    // Already above Dash's threshold of 2, but without effect in Idle, as the way to Dash leaves
    // from Walk.
    a->setFloat("Speed", 5);
    world.step(kFrame);
    a->setBool("Go", true);
    world.step(kFrame);  // the fade begins
    int fadingFrames = 0;
    while (a->isInTransition() && fadingFrames < 20) {
        EXPECT_TRUE(a->isInState("Walk"));
        world.step(kFrame);
        ++fadingFrames;
    }
    EXPECT_EQ(fadingFrames, 8);  // 0.4 s of 0.05 s frames
    EXPECT_TRUE(a->isInState("Dash")) << "taken in the frame the fade ended";
}

TEST_F(AnimatorTest, AnAnyStateTransitionWinsWhateverOrderTheFileListsIt) {
    for (bool anyFirst : {false, true}) {
        auto c = makeController();
        AnimatorTransition walkToIdle{1, 0, {{"Go", ConditionMode::IfNot, 0, -1}}, -1, 0};
        AnimatorTransition anyToShoot{
            AnimatorTransition::kAnyState, 2, {{"Fire", ConditionMode::If, 0, -1}}, -1, 0};
        c->layers[0].transitions =
            anyFirst ? std::vector{anyToShoot, walkToIdle} : std::vector{walkToIdle, anyToShoot};
        std::string error;
        ASSERT_TRUE(c->finish(error)) << error;
        SceneObject* rig = makeRig();
        Animator* a = makeAnimator(rig, c);
        a->play("Walk");  // Go is false, so Walk's own way back to Idle holds too
        // Both transitions now hold in the same step, so the winner shows the priority of the
        // any-state one and not its place in the list.
        a->setTrigger("Fire");
        world.step(kFrame);
        EXPECT_TRUE(a->isInState("Shoot")) << (anyFirst ? "listed first" : "listed last");
    }
}

TEST_F(AnimatorTest, TriggerNobodyConsumesStaysSetUntilReset) {
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController());
    // Entered without the trigger. The two steps below take 0.1 s of the 0.5 s clip, so its own
    // exit does not interfere.
    a->play("Shoot");
    world.step(kFrame);
    a->setTrigger("Fire");  // already in Shoot: the any-state transition does not re-enter it
    world.step(kFrame);
    EXPECT_TRUE(a->getTrigger("Fire"));
    a->resetTrigger("Fire");
    EXPECT_FALSE(a->getTrigger("Fire"));
}

TEST_F(AnimatorTest, LayerWeightScalesTheLayersEffect) {
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController());
    struct Case {
        float weight, armY;
    };
    // Raise holds y at 2 and the arm rests at 0, so a weight of 0.5 gives 1.
    for (Case c : {Case{1, 2}, Case{0.5f, 1}, Case{0, 0}}) {
        a->setLayerWeight(1, c.weight);
        world.step(kFrame);
        EXPECT_FLOAT_EQ(arm(rig).y, c.armY) << "weight " << c.weight;
        EXPECT_FLOAT_EQ(arm(rig).x, 0) << "the base layer's channel is untouched";
    }
    a->setLayerWeight(7, 1);
    EXPECT_TRUE(logged("no layer 7"));
}

TEST_F(AnimatorTest, PlayByNameJumpsAtOnceAndReportsUnknownStates) {
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController());
    a->play("Walk");
    EXPECT_TRUE(a->isInState("Walk"));
    EXPECT_TRUE(a->isInState("Base.Walk"));
    EXPECT_EQ(a->lastPlayedState(), "Walk");
    // Go is false, so Walk's own transition takes it back to Idle in the next update.
    world.step(kFrame);
    EXPECT_TRUE(a->isInState("Idle"));
    // Starts Dash halfway. Its clip lasts 1 s, so the 0.05 s frame brings the normalized time to
    // 0.55.
    a->play("Dash", 0, 0.5f);
    world.step(kFrame);
    EXPECT_FLOAT_EQ(arm(rig).x, 9);
    EXPECT_NEAR(a->normalizedTime(), 0.5f + kFrame, 1e-5f);
    a->play("Idle");

    // The prefix picks the layer, here layer 1, though no layer index is passed.
    a->play("Upper.Raise");
    EXPECT_TRUE(a->isInState("Raise", 1));

    a->play("Nowhere");
    EXPECT_TRUE(logged("has no state 'Nowhere'"));
    EXPECT_TRUE(a->isInState("Idle"));
    // The name asked for is remembered even when no state has it, while the state itself stays.
    EXPECT_EQ(a->lastPlayedState(), "Nowhere");

    // Through the registry, as an event list calls it.
    EXPECT_TRUE(callOp(*a, "Play", Arg::ofString("Walk")));
    EXPECT_TRUE(a->isInState("Walk"));
}

TEST_F(AnimatorTest, TransitionCrossFadesOverItsDuration) {
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController(0.4f));
    world.step(kFrame);
    a->setBool("Go", true);
    world.step(kFrame);  // transition begins: 0 of 0.4 s
    EXPECT_TRUE(a->isInTransition());
    // Half of the 0.4 s gives an even mix of Idle's 0 and Walk's 1; the five frames after that
    // reach 0.45 s, past the end.
    world.stepFrames(4, kFrame);  // 0.2 s into the fade
    EXPECT_NEAR(arm(rig).x, 0.5f, 1e-4f);
    world.stepFrames(5, kFrame);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_FLOAT_EQ(arm(rig).x, 1);

    // Called directly, the fade counts from the call: two frames are already 0.1 of 0.2 s, and x
    // is halfway from 1 to 9, at 5. The transition above spent its first frame at 0.
    a->crossFade("Dash", 0.2f);
    world.stepFrames(2, kFrame);
    EXPECT_NEAR(arm(rig).x, 1 + (9 - 1) * 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassOnTheObjectsComponents) {
    SceneObject* rig = makeRig();
    auto c = makeController();
    // A copy of Idle's clip takes the event and replaces the original in the controller. The
    // pointer stays shared with the controller, so the addEvent further down changes the very clip
    // being played.
    auto idle = std::make_shared<AnimationClip>(*c->layers[0].states[0].clip);
    idle->addEvent(0.5f, "Ping");
    c->layers[0].states[0].clip = idle;
    Animator* a = makeAnimator(rig, c);
    world.stepFrames(70,
                     kFrame);  // 3.5 s: the 1 s loop passes 0.5 four times... at 0.5, 1.5, 2.5, 3.5
    EXPECT_EQ(journal.count("rig.Ping()"), 4u);

    // One long frame covering several passes still calls once per pass.
    world.step(3.0f);
    // From 3.5 s to 6.5 s the loop passes 4.5, 5.5 and 6.5: three more calls on top of the four.
    EXPECT_EQ(journal.count("rig.Ping()"), 7u);

    // Nothing on the object offers the operation: reported, play goes on.
    idle->addEvent(0.9f, "Missing");
    a->play("Idle");
    world.stepFrames(20, kFrame);
    EXPECT_TRUE(logged("event Missing"));
}

TEST_F(AnimatorTest, ClipEventsNobodyOnTheBodyTakesGoToTheNearestParentThatDoes) {
    // A creature whose animated body is a child of the object its behaviour sits on.
    SceneObject* creature = world.createDetached("creature");
    addProbe(*creature, journal, "creature");
    SceneObject* body = world.createObject("Body", creature);
    world.createObject("Arm", body);
    auto c = makeController();
    auto idle = std::make_shared<AnimationClip>(*c->layers[0].states[0].clip);
    idle->addEvent(0.5f, "Ping");
    c->layers[0].states[0].clip = idle;
    makeAnimator(body, c);
    world.attach(*creature);
    // These 0.6 s pass the event at 0.5 once; the 20 frames further down run on to 1.6 s and pass
    // it once more, at 1.5.
    world.stepFrames(12, kFrame);
    EXPECT_EQ(journal.count("creature.Ping()"), 1u);
    EXPECT_FALSE(logged("event Ping"));

    // Once the body offers it too, the body alone receives it.
    addProbe(*body, journal, "body");
    world.stepFrames(20, kFrame);
    EXPECT_EQ(journal.count("body.Ping()"), 1u);
    EXPECT_EQ(journal.count("creature.Ping()"), 1u);
}

TEST_F(AnimatorTest, ObjectsSharingAControllerKeepTheirOwnState) {
    auto c = makeController();
    SceneObject* one = makeRig("one");
    SceneObject* two = makeRig("two");
    Animator* a = makeAnimator(one, c);
    Animator* b = makeAnimator(two, c);
    // Each change is made on one animator alone: if parameters or weights lived in the shared
    // controller, both rigs would walk and both arms would drop to y = 0.
    a->setBool("Go", true);
    b->setLayerWeight(1, 0);
    world.step(kFrame);
    EXPECT_TRUE(a->isInState("Walk"));
    EXPECT_TRUE(b->isInState("Idle"));
    EXPECT_FLOAT_EQ(arm(one).y, 2);
    EXPECT_FLOAT_EQ(arm(two).y, 0);
}

TEST_F(AnimatorTest, SwappingTheControllerStartsItsDefaults) {
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController());
    a->setBool("Go", true);
    world.step(kFrame);
    auto other = makeController();
    // State 3 is Dash. Parameters start afresh as well, so the Go set above reads false as soon as
    // the controller is swapped, before a step.
    other->layers[0].defaultState = 3;
    other->layers[1].weight = 0;
    a->setController(other);
    EXPECT_FALSE(a->getBool("Go"));
    EXPECT_TRUE(a->isInState("Dash"));
    world.step(kFrame);
    EXPECT_FLOAT_EQ(arm(rig).x, 9);
    EXPECT_FLOAT_EQ(arm(rig).y, 0) << "the new controller's layer weights apply";

    // Removing the controller stops the driving but keeps what game code sets.
    a->setController(nullptr);
    a->setBool("Open", true);
    // With no controller there is no list to check against: the name given becomes the current
    // state, and the arm keeps the 9 that Dash left.
    a->play("Fire");
    world.step(kFrame);
    EXPECT_TRUE(a->getBool("Open"));
    EXPECT_TRUE(a->isInState("Fire"));
    EXPECT_FLOAT_EQ(arm(rig).x, 9);
}

TEST_F(AnimatorTest, UnknownParameterIsReportedOnceAndStillKept) {
    SceneObject* rig = makeRig();
    Animator* a = makeAnimator(rig, makeController());
    a->setBool("Gone", true);
    a->setBool("Gone", false);
    a->setBool("Gone", true);
    std::size_t reports = 0;
    // Counts the lines, since logged() would answer the same for three reports as for one.
    for (const auto& l : log().lines())
        reports += l.text.find("no parameter 'Gone'") != std::string::npos;
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(a->getBool("Gone"));
}

TEST_F(AnimatorTest, SpeedAndTimeScaleSetThePace) {
    SceneObject* rig = makeRig();
    auto c = makeController();
    // On this ramp x equals the seconds played: 1 s at speed 2 gives 2, which is 0.2 of the 10 s
    // clip. With the time scale at 0 the next ten steps add nothing.
    c->layers[0].states[0].clip = rampClip("Idle", 0, 10, 10);
    Animator* a = makeAnimator(rig, c);
    a->setSpeed(2);
    world.stepFrames(10, 0.1f);
    EXPECT_NEAR(arm(rig).x, 2, 1e-3f);
    world.time().setTimeScale(0);
    world.stepFrames(10, 0.1f);
    EXPECT_NEAR(arm(rig).x, 2, 1e-3f);
    EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStill) {
    SceneObject* rig = makeRig();
    auto c = makeController();
    c->layers[0].states[0].clip = rampClip("Idle", 0, 10, 10);
    Animator* a = makeAnimator(rig, c);
    world.stepFrames(5, 0.1f);
    a->setEnabled(false);
    world.stepFrames(5, 0.1f);
    EXPECT_NEAR(arm(rig).x, 0.5f, 1e-3f);
    a->setEnabled(true);
    // The half second spent disabled is not made up: play resumes at 0.5 and ends at 1.0, not 1.5.
    world.stepFrames(5, 0.1f);
    EXPECT_NEAR(arm(rig).x, 1.0f, 1e-3f);
}

// Switches its own object off when told, as a cutscene's "hide" would.
class Hider : public Component {
public:
    static constexpr std::string_view kTypeName = "Hider";
    static void describe(TypeBuilder<Hider>& t) { t.op("Hide", &Hider::Hide); }
    void Hide() { object().setActive(false); }
};

TEST_F(AnimatorTest, EventThatSwitchesItsObjectOffLeavesOthersAnimating) {
    auto c = makeController();
    auto idle = std::make_shared<AnimationClip>(*c->layers[0].states[0].clip);
    // Reached on the second of the four frames below, so the object goes inactive while its own
    // animator is being updated.
    idle->addEvent(0.1f, "Hide");
    c->layers[0].states[0].clip = idle;
    SceneObject* first = makeRig("first");
    first->addComponent<Hider>();
    makeAnimator(first, c);
    SceneObject* second = makeRig("second");
    // Has the operation too, but its controller starts in Dash, whose clip carries no event, so
    // this object must stay on.
    second->addComponent<Hider>();
    auto dashing = makeController();
    dashing->layers[0].defaultState = 3;
    makeAnimator(second, dashing);

    world.stepFrames(4, kFrame);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FLOAT_EQ(arm(second).x, 9);
    world.stepFrames(4, kFrame);  // the switched-off animator is out of the frame, not dangling
    EXPECT_FALSE(first->activeSelf());
}

// Sets "Go" in its every-frame hook and reads the arm in its after-frame hook.
class Driver : public Component {
public:
    static constexpr std::string_view kTypeName = "Driver";
    static void describe(TypeBuilder<Driver>&) {}
    void onFrame() override { getComponent<Animator>()->setBool("Go", true); }
    void onAfterFrame() override { seen = object().find("Arm")->transform().localPosition().x; }
    // Starts at a value no pose gives, so a hook that never ran would show.
    float seen = -1;
};

TEST_F(AnimatorTest, PoseSetInTheFrameIsThereForTheAfterFrameHooks) {
    SceneObject* rig = makeRig();
    makeAnimator(rig, makeController());
    Driver* d = rig->addComponent<Driver>();
    world.step(kFrame);  // the driver's first frame only starts it
    // Go is first set in this step. The arm stood at 0 before, so seeing 1 means the animator
    // posed it between the two hooks of the same frame.
    world.step(kFrame);
    EXPECT_FLOAT_EQ(d->seen, 1);
}

}  // namespace
}  // namespace sp::test
