/*
 * Tests the order and timing in which a World delivers component hooks, and how activation,
 * destruction and the time scale change them. Where hook order matters, a test builds its tree
 * detached, adds probes that write lines such as "a.create" to a shared Journal, then attaches the
 * root, which delivers the create and enable hooks on the spot. Stepping the world then runs the
 * per-frame hooks, and the test compares the journal's lines, their counts or their positions.
 * Clearing the journal between phases keeps earlier lines out of the comparison.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/support/Probe.h"

namespace sp::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so each starts with an empty journal and an empty
// world.
class Lifecycle : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration, so this has to stay above world.
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
};

// One object gets both its passes before its child gets either, so "a.enable" comes before
// "c.create". The disabled b still receives its create hook but no enable.
TEST_F(Lifecycle, LoadRunsCreateThenEnableObjectByObjectInSceneOrder) {
    SceneObject* root = world.createDetached("root");
    SceneObject* child = world.createObject("child", root);
    addProbe(*root, j, "a");
    addProbe(*root, j, "b")->setEnabled(false);
    addProbe(*child, j, "c");
    world.attach(*root);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.create", "b.create", "a.enable", "c.create",
                                                 "c.enable"}));
}

TEST_F(Lifecycle, FirstFrameRunsOnceBeforeTheFirstFrameHookAndAfterPhysicsWaits) {
    SceneObject* root = world.createDetached("root");
    addProbe(*root, j, "a");
    world.attach(*root);
    j.lines.clear();
    // A 0.02 s frame holds exactly one physics step, so "a.step" appears once per frame. With 1/60
    // s frames some would contain no step and the expected list would not hold.
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.first", "a.step", "a.frame", "a.after",
                                                 "a.step", "a.frame", "a.after"}));
}

// The frame hook of a switches b on while the frame is already running. The journal is cleared
// after that frame, so a "b.first" delivered too early would be lost and the count would be 0.
TEST_F(Lifecycle, ComponentEnabledMidFrameStartsNextFrame) {
    SceneObject* root = world.createDetached("root");
    Probe* a = addProbe(*root, j, "a");
    Probe* b = addProbe(*root, j, "b");
    b->setEnabled(false);
    a->onFrameDo = [b](Probe&) { b->setEnabled(true); };
    world.attach(*root);
    world.step(kFrame);
    j.lines.clear();
    world.step(kFrame);
    EXPECT_EQ(j.count("b.first"), 1u);
    EXPECT_LT(j.indexOf("b.first"), j.indexOf("b.frame"));
}

// The create hook switches its own object off during attach, so the enable that would normally
// follow is held back until setActive(true).
TEST_F(Lifecycle, CreateHookThatDeactivatesItsObjectGetsNoEnableUntilSwitchedOn) {
    SceneObject* root = world.createDetached("activity");
    Probe* p = addProbe(*root, j, "a");
    int starts = 0;
    p->onCreateDo = [](Probe& self) { self.object().setActive(false); };
    p->onEnableDo = [&starts](Probe& self) {
        ++starts;
        self.startRoutine("Ticker");
    };
    world.attach(*root);
    EXPECT_EQ(j.lines, std::vector<std::string>{"a.create"});
    // Frames pass here to show that the enable is withheld, not just put off to the next step.
    world.stepFrames(3, kFrame);
    EXPECT_EQ(starts, 0);

    // setActive delivers the enable hook before it returns, so the count is checked with no step
    // between. Each later off and on stops the routine and starts it afresh, while the create hook
    // is not repeated.
    root->setActive(true);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(p->isRunning("Ticker"));
    root->setActive(false);
    EXPECT_FALSE(p->isRunning("Ticker"));
    root->setActive(true);
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(p->isRunning("Ticker"));
    EXPECT_EQ(j.count("a.create"), 1u);
}

// The child is switched on from inside its parent's enable hook, while attach is still delivering
// hooks to the tree. Both setActive and the rest of attach could reach the child, and it must
// still get one create and one enable.
TEST_F(Lifecycle, ParentWhoseEnableActivatesAChildDeliversChildHooksOnce) {
    SceneObject* root = world.createDetached("root");
    SceneObject* child = world.createObject("child", root);
    child->setActive(false);
    Probe* parent = addProbe(*root, j, "parent");
    addProbe(*child, j, "child");
    parent->onEnableDo = [child](Probe&) { child->setActive(true); };
    world.attach(*root);
    EXPECT_EQ(j.count("child.create"), 1u);
    EXPECT_EQ(j.count("child.enable"), 1u);
    EXPECT_TRUE(child->activeInHierarchy());
}

// Hooks still due in the same frame are dropped: other is a child of root, so it goes inactive too
// before its turn, and a itself gets its disable but no after hook.
TEST_F(Lifecycle, ComponentThatDeactivatesItsOwnObjectInFrameStopsAtOnce) {
    SceneObject* root = world.createDetached("root");
    Probe* a = addProbe(*root, j, "a");
    SceneObject* other = world.createObject("other", root);
    addProbe(*other, j, "b");
    a->onFrameDo = [](Probe& self) { self.object().setActive(false); };
    world.attach(*root);
    world.step(kFrame);
    EXPECT_EQ(j.count("a.frame"), 1u);
    EXPECT_EQ(j.count("a.disable"), 1u);
    EXPECT_EQ(j.count("b.frame"), 0u) << "a deactivated the whole tree, b included";
    EXPECT_EQ(j.count("a.after"), 0u);
    world.stepFrames(2, kFrame);
    EXPECT_EQ(j.count("a.frame"), 1u);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndReferencesReadAsNone) {
    SceneObject* root = world.createDetached("root");
    SceneObject* victim = world.createObject("victim", root);
    Probe* killer = addProbe(*root, j, "killer");
    addProbe(*victim, j, "victim");
    Ref<SceneObject> ref(victim);
    // The raw pointer is used in the second frame only, while the victim still exists; the frame
    // check keeps later frames from touching it.
    killer->onFrameDo = [victim](Probe& self) {
        if (self.time().frameCount() == 2) self.world().destroy(*victim);
    };
    world.attach(*root);
    world.step(kFrame);
    world.step(kFrame);
    // The Ref notices the removal by itself once the second step has ended; nothing in the test
    // resets it.
    EXPECT_FALSE(ref);
    EXPECT_EQ(root->childCount(), 0u);
    // It still ran its every-frame hook in the frame it was destroyed in.
    EXPECT_EQ(j.count("victim.frame"), 2u);
    EXPECT_LT(j.indexOf("victim.disable"), j.indexOf("victim.destroy"));
}

TEST_F(Lifecycle, DestroyingAndDeactivatingObjectsWhileTheFrameIteratesThem) {
    SceneObject* root = world.createDetached("root");
    // Held as Ref, not as raw pointers, because object 0 looks up its neighbours again in later
    // frames, after they have been destroyed.
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = world.createObject("o" + std::to_string(i), root);
        Probe* p = addProbe(*o, j, "p" + std::to_string(i));
        p->onFrameDo = [&objects, i](Probe& self) {
            // Each destroys its neighbour and deactivates the one after.
            auto at = [&](int k) { return k < 20 ? objects[std::size_t(k)].get() : nullptr; };
            if (SceneObject* n = at(i + 1)) self.world().destroy(*n);
            if (SceneObject* n = at(i + 2)) n->setActive(false);
        };
        // The hooks capture this vector by reference and index ahead of themselves, so it must be
        // full before the first step runs them.
        objects.push_back(o);
    }
    world.attach(*root);
    world.step(kFrame);
    // 0 and 1 run (1 is only marked), 2 and 3 were switched off, 4 and 5 run, and so on.
    EXPECT_EQ(root->childCount(), 10u);
    // Running objects come in pairs. 0 destroys 1 and switches off 2, then 1, still running,
    // destroys 2 and switches off 3; 4 is the next untouched one. The destroyed are thus 1, 2, 5,
    // 6 and so on to 17, 18: ten of twenty.
    for (int i : {0, 1, 4, 5, 16, 17}) EXPECT_EQ(j.count("p" + std::to_string(i) + ".frame"), 1u);
    for (int i : {2, 3, 6, 7, 18, 19}) EXPECT_EQ(j.count("p" + std::to_string(i) + ".frame"), 0u);
    for (int i : {1, 2, 5, 6}) EXPECT_FALSE(objects[std::size_t(i)]);
    world.stepFrames(2, kFrame);
    EXPECT_TRUE(objects[0]);
}

// No step is taken, so everything checked here is the effect of the destroy call itself, before
// the objects are removed.
TEST_F(Lifecycle, ADestroyedObjectIsGoneFromPathsAtOnceAndReadsAsPending) {
    SceneObject* root = world.createObject("Gate");
    SceneObject* bar = world.createObject("Bar", root);
    SceneObject* other = world.createObject("Other");
    world.destroy(*bar);
    EXPECT_EQ(world.find("Gate/Bar"), nullptr);
    EXPECT_EQ(root->find("Bar"), nullptr);
    EXPECT_TRUE(bar->destroyPending());
    world.destroy(*root);
    EXPECT_EQ(world.find("Gate"), nullptr);
    EXPECT_TRUE(root->destroyPending());
    EXPECT_EQ(world.find("Other"), other);
    EXPECT_FALSE(other->destroyPending());
}

TEST_F(Lifecycle, EveryFrameHooksRunBeforeTheSequencesThatAreDue) {
    SceneObject* root = world.createDetached("root");
    Probe* a = addProbe(*root, j, "a");
    world.attach(*root);
    a->startRoutine("Ticker");  // ticks now, then every second
    // Drops the tick made by startRoutine. The next one is due after a second, in the second 0.5 s
    // frame, where it must follow that frame's "a.frame".
    j.lines.clear();
    world.stepFrames(2, 0.5f);
    std::vector<std::string> order;
    for (const auto& l : j.lines)
        if (l == "a.frame" || l == "a.tick") order.push_back(l);
    EXPECT_EQ(order, (std::vector<std::string>{"a.frame", "a.frame", "a.tick"}));
}

// Reads, in the late-frame phase where cameras work, where an object stands.
struct LateReader : WorldSystem {
    SceneObject* watched = nullptr;
    // Starts at a value the watched object never has, so a late-frame phase that did not run would
    // show.
    float seenX = -1;
    // Reads watched without a null check, so it must be set before the first step.
    void lateFrame() override { seenX = watched->transform().position().x; }
};

class AfterFrameMover : public Component {
public:
    static constexpr std::string_view kTypeName = "AfterFrameMover";
    static void describe(TypeBuilder<AfterFrameMover>&) {}
    void onAfterFrame() override { transform().translate({1, 0, 0}); }
};

// The object moves one unit per frame, so after three frames the reader sees 3. Had it read before
// the hooks moved the object, it would see 2.
TEST_F(Lifecycle, WhatTheAfterFrameHooksMoveIsSeenByTheLateFrameWork) {
    auto& reader = world.addSystem<LateReader>();
    reader.watched = world.createObject("player");
    reader.watched->addComponent<AfterFrameMover>();
    world.stepFrames(3, kFrame);
    EXPECT_FLOAT_EQ(reader.seenX, 3);
}

TEST_F(Lifecycle, DelayedDestroyWaitsOnScaledTime) {
    SceneObject* o = world.createObject("bolt");
    Ref<SceneObject> ref(o);
    world.destroy(*o, 1.0f);
    // At scale 0 the 120 frames add two real seconds but no scaled time, so the one-second delay
    // does not advance.
    world.time().setTimeScale(0);
    world.stepFrames(120, kFrame);
    EXPECT_TRUE(ref);
    world.time().setTimeScale(1);
    // Sixty frames make one second; the extra one covers rounding in the sum of 1/60 steps.
    world.stepFrames(61, kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, PhysicsStepsFollowScaledTimeWithACap) {
    SceneObject* root = world.createDetached("root");
    addProbe(*root, j, "a");
    world.attach(*root);
    world.stepFrames(50, 0.02f);  // one second of 50 fps frames
    EXPECT_EQ(j.count("a.step"), 50u);
    j.lines.clear();
    world.time().setTimeScale(0);
    world.stepFrames(50, 0.02f);
    EXPECT_EQ(j.count("a.step"), 0u);
    EXPECT_EQ(world.time().deltaTime(), 0.0f);
    // At half speed each 0.02 s frame adds 0.01 s, so 100 frames give 50 steps.
    world.time().setTimeScale(0.5f);
    world.stepFrames(100, 0.02f);
    EXPECT_EQ(j.count("a.step"), 50u);
    j.lines.clear();
    world.time().setTimeScale(1);
    world.step(5.0f);  // a stall
    EXPECT_EQ(j.count("a.step"), static_cast<std::size_t>(world.time().maxStepsPerFrame));
    j.lines.clear();
    // The frame is 5e-8 s short of a full step and must still count as one. Getting exactly one
    // also shows that the stall's unspent time is not caught up afterwards.
    world.step(0.01999995f);  // a 50 fps frame as a float clock may measure it
    EXPECT_EQ(j.count("a.step"), 1u);
}

TEST_F(Lifecycle, TimeScaleRefusesBadValues) {
    EXPECT_FALSE(world.time().setTimeScale(-1));
    EXPECT_FALSE(world.time().setTimeScale(std::nanf("")));
    // A refused value returns false and leaves the previous scale in force.
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_TRUE(world.time().setTimeScale(0.001f));
    world.step(1.0f);
    EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.001f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), 1.0f);
}

// Marking any object marks the root above it, so a tree survives as a whole.
TEST_F(Lifecycle, SurvivorsAreMarkedOnTheirRoot) {
    SceneObject* root = world.createObject("SoundManager");
    SceneObject* child = world.createObject("music", root);
    child->markSurvive();
    EXPECT_TRUE(root->survives());
    EXPECT_TRUE(child->survives());
}

}  // namespace
}  // namespace sp::test
