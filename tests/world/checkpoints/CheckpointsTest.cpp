/*
 * Builds small scenes as text, moves a rider through trigger gates and checks how the route, its
 * gates and the guide arrow answer. A pass runs from the gate's trigger through its
 * CheckpointActivated event to CheckpointController, which shows the next gate and sets the
 * arrow's Target to it. That Target and the arrow's active flag are shared with GuideArrowTarget,
 * so the last tests check which side may change them and when. A loaded scene needs a frame before
 * its state is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/EffectsTypes.h"
#include "platform/core/MathUtil.h"
#include "tests/support/Probe.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"
#include "world/checkpoints/CheckpointController.h"
#include "world/checkpoints/GuideArrowTarget.h"
#include "world/checkpoints/LookAtTargetController.h"

namespace sp::test {
namespace {

// A route of `gates` gates in a row along +X, 10 m apart, a rider parked away from them, the
// arrow, and a journal that hears the route's `last` list.
std::string route(int gates) {
    std::string s = "scene: Route\nobjects:\n  - name: Gates\n    children:\n";
    std::string list;
    // Gate i stands at x = 10 * (i + 1), so gate 0 is at 10 and gate 7 at 80. pass() repeats this
    // formula, and the two must change together.
    for (int i = 0; i < gates; ++i) {
        const std::string name = "Gate" + std::to_string(i);
        s += "      - {name: " + name + ", position: [" + std::to_string(10 * (i + 1)) +
             ", 0, 0], components: [{type: BoxCollider, fields: {isTrigger: true, size: [2, 2, "
             "2]}}, {type: Checkpoint}]}\n";
        // The comma goes in front of every entry but the first, so a single gate gives a list with
        // no comma in it.
        list += std::string(i ? ", " : "") + "{object: Gates/" + name + ", type: Checkpoint}";
    }
    // The rider waits at z = -30, clear of the gates' 2 m boxes around z = 0, so no gate is
    // triggered until a test moves it.
    s += R"(  - name: Rider
    position: [0, 0, -30]
    components: [{type: BoxCollider, fields: {size: [0.5, 0.5, 0.5]}}, {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}]
  - name: Arrow
    position: [0, 5, 0]
    components: [{type: LookAtTargetController, fields: {smooth: false}}]
  - name: Journal
    components: [{type: Probe, fields: {label: heard}}]
  - name: Route
    components:
      - type: CheckpointController
        fields:
          Arrow: {object: Arrow, type: LookAtTargetController}
          last: [{target: Journal, component: Probe, op: Ping}]
          CheckpointsList: [)" +
         list + "]\n";
    return s;
}

class Checkpoints : public SceneText {
protected:
    // The scene text names components by type, so the types have to be registered before a test
    // loads anything.
    Checkpoints() {
        registerEffectsTypes();
        registerWorldTypes();
        registry().typeOf<Probe>();
    }
    // The probe holds a plain pointer to this fixture's journal, which is destroyed before the
    // base class's world. Clearing it here keeps the probe from writing to a dead journal during
    // teardown. Scenes without a Journal object skip this.
    void TearDown() override {
        if (SceneObject* o = world.find("Journal"))
            if (auto* p = o->getComponent<Probe>()) p->journal = nullptr;
    }
    // The journal is connected before the first frame, so a Ping sent while the route starts up
    // would be recorded too.
    void open(int gates) {
        load(route(gates));
        get<Probe>("Journal")->journal = &journal;
        frames(1);
    }
    std::string gate(int i) const { return "Gates/Gate" + std::to_string(i); }
    // The rider rides through gate i and back out of it.
    void pass(int i) {
        // Two moves make one pass: into the gate's centre, then back to z = -30, so the next gate
        // is entered from outside. pass(2) goes to x = 30.
        moveTo("Rider", {10.0f * float(i + 1), 0, 0});
        moveTo("Rider", {10.0f * float(i + 1), 0, -30});
    }
    // Returns the indexes in rising order, judged by each gate's own active flag. The scene must
    // hold at least this many gates, since the result of find is used unchecked.
    std::vector<int> shownGates(int gates) const {
        std::vector<int> shown;
        for (int i = 0; i < gates; ++i)
            if (world.find(gate(i))->activeSelf()) shown.push_back(i);
        return shown;
    }
    SceneObject* arrowTarget() { return get<LookAtTargetController>("Arrow")->Target.get(); }
    CheckpointController& controller() { return *get<CheckpointController>("Route"); }

    Journal journal;
};

TEST_F(Checkpoints, OnlyTheCurrentGateIsShownAndPassingItMovesTheArrowOn) {
    open(8);
    EXPECT_EQ(shownGates(8), std::vector<int>{0});
    EXPECT_EQ(arrowTarget(), at(gate(0)));

    // A gate ahead of its turn is not even there to pass.
    pass(2);
    EXPECT_EQ(controller().CheckpointId, 0);
    EXPECT_EQ(shownGates(8), std::vector<int>{0});

    pass(0);
    EXPECT_EQ(controller().CheckpointId, 1);
    EXPECT_EQ(shownGates(8), std::vector<int>{1});
    EXPECT_EQ(arrowTarget(), at(gate(1)));
    EXPECT_EQ(controller().CurrentCheckpoint.get(), get<Checkpoint>(gate(1)));
    // The gate left behind no longer calls the route.
    EXPECT_EQ(get<Checkpoint>(gate(0))->CheckpointActivated.listenerCount(), 0u);
}

TEST_F(Checkpoints, TheSeventhGateFiresLastOnceAsItBecomesCurrentAndTheEndHidesTheArrow) {
    open(8);
    // Passing gates 0 to 4 brings the index to 5, one short of the value that fires the list.
    for (int i = 0; i < 5; ++i) pass(i);
    EXPECT_TRUE(journal.only("Ping").empty());
    pass(5);
    // Index 6 is current: `last` has fired before gate 6 is reached.
    EXPECT_EQ(journal.only("Ping"), std::vector<std::string>{"heard.Ping()"});
    EXPECT_EQ(shownGates(8), std::vector<int>{6});
    pass(6);
    // The index goes on to 7 and then 8 without a second Ping, so the list is tied to the moment
    // the index becomes 6 and not to every later gate. It ends at 8, one past the last gate.
    pass(7);
    EXPECT_EQ(journal.only("Ping").size(), 1u);
    EXPECT_TRUE(shownGates(8).empty());
    EXPECT_FALSE(at("Arrow")->activeSelf());
    EXPECT_EQ(controller().CheckpointId, 8);
    EXPECT_EQ(get<Checkpoint>(gate(7))->CheckpointActivated.listenerCount(), 0u);
}

TEST_F(Checkpoints, ARouteShorterThanSevenNeverFiresLast) {
    open(3);
    // The index stops at 3 and never becomes 6, yet the route still ends as a long one does, with
    // the gates and the arrow hidden.
    for (int i = 0; i < 3; ++i) pass(i);
    EXPECT_TRUE(journal.only("Ping").empty());
    EXPECT_TRUE(shownGates(3).empty());
    EXPECT_FALSE(at("Arrow")->activeSelf());
}

TEST_F(Checkpoints, AGateLogsActivateForAnyColliderEvenWithNoRouteListening) {
    load(route(1));
    frames(1);
    // The frame above has already shown gate 0, so it can still be entered with the route switched
    // off. With the listeners gone as well, the log line can come only from the gate itself.
    get<CheckpointController>("Route")->setEnabled(false);
    Checkpoint* only = get<Checkpoint>(gate(0));
    only->CheckpointActivated.removeAllListeners();
    // Drops what loading and the first frame logged, so the match below belongs to this entry.
    log().clear();
    moveTo("Rider", {10, 0, 0});
    EXPECT_TRUE(log().contains("Activate"));
}

TEST_F(Checkpoints, AnEmptyRouteShowsNothingAndDoesNotFail) {
    // Neither CheckpointsList nor last is given, so the route has to start with no first gate to
    // show or aim at.
    load(
        "scene: Route\nobjects:\n  - {name: Arrow, components: [{type: LookAtTargetController}]}\n"
        "  - {name: Route, components: [{type: CheckpointController, fields: {Arrow: {object: "
        "Arrow, type: LookAtTargetController}}}]}\n");
    frames(2);
    EXPECT_EQ(get<CheckpointController>("Route")->CurrentCheckpoint.get(), nullptr);
    EXPECT_EQ(get<LookAtTargetController>("Arrow")->Target.get(), nullptr);
}

// The angle between where the arrow looks and the way to its target, degrees.
float offAim(const SceneObject& arrow, const SceneObject& target) {
    // The two objects must not share a position: a zero vector cannot be normalized and the angle
    // would be NaN.
    const glm::vec3 way = target.transform().position() - arrow.transform().position();
    const glm::vec3 fwd = arrow.transform().forward();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, so
    // it is clamped first.
    return glm::degrees(std::acos(clamp(glm::dot(glm::normalize(way), fwd), -1.0f, 1.0f)));
}

TEST_F(Checkpoints, TheArrowSnapsWithoutSmoothingAndGlidesWithIt) {
    open(8);
    SceneObject* arrow = at("Arrow");
    EXPECT_LT(offAim(*arrow, *at(gate(0))), 0.1f);
    pass(0);
    frames(1);
    EXPECT_LT(offAim(*arrow, *at(gate(1))), 0.1f) << "snaps to the next gate every frame";

    auto* look = get<LookAtTargetController>("Arrow");
    look->smooth = true;
    look->damping = 5;  // a tenth of the remaining turn per 0.02 s frame
    look->Target = at(gate(7));
    // The arrow at height 5 looks down about 14 degrees at gate 1 (x = 20) and needs about 3.6 for
    // gate 7 (x = 80), so roughly 10.5 degrees remain. One frame should leave about 9.4.
    const float before = offAim(*arrow, *at(gate(7)));
    frames(1);
    const float after = offAim(*arrow, *at(gate(7)));
    EXPECT_NEAR(after, before * 0.9f, before * 0.02f);
    // Two seconds are 100 frames, and 0.9 to the 100th leaves almost nothing of the turn.
    seconds(2);
    EXPECT_LT(offAim(*arrow, *at(gate(7))), 0.5f);
}

TEST_F(Checkpoints, AGuidePlaceLeadsTheArrowUntilFoundAndARouteGetsItBackShown) {
    load(R"(scene: Guide
objects:
  - name: Arrow
    position: [0, 3, 0]
    components: [{type: LookAtTargetController, fields: {smooth: false}}]
  - name: Start
    position: [40, 0, 0]
    components: [{type: GuideArrowTarget, fields: {Arrow: {object: Arrow, type: LookAtTargetController}, hideWithin: 8}}]
  - {name: Elsewhere, position: [0, 0, 50]}
)");
    frames(1);
    SceneObject* arrow = at("Arrow");
    auto* guide = get<GuideArrowTarget>("Start");
    EXPECT_EQ(get<LookAtTargetController>("Arrow")->Target.get(), at("Start"));
    EXPECT_TRUE(arrow->activeSelf());
    // With the 3 m of height counted the distance is about 9.5 m, so either way of measuring is
    // outside 8.
    arrow->transform().setPosition({31, 3, 0});
    frames(1);
    EXPECT_TRUE(arrow->activeSelf()) << "9 m away: not there yet";
    arrow->transform().setPosition({35, 3, 0});
    frames(1);
    EXPECT_FALSE(arrow->activeSelf()) << "within 8 m of the place";
    EXPECT_TRUE(guide->reached());
    // Found: walking off again (up a tower, onto a slide) brings no arrow pointing back.
    arrow->transform().setPosition({0, 3, 0});
    frames(3);
    EXPECT_FALSE(arrow->activeSelf());
    // A route's gate is the target now: the arrow it hid is shown for the route's gates.
    get<LookAtTargetController>("Arrow")->Target = at("Elsewhere");
    frames(1);
    EXPECT_TRUE(arrow->activeSelf());
    // The route hides it when done; the place leaves it so.
    arrow->setActive(false);
    frames(2);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(Checkpoints, AGuidePlaceSwitchedOffLetsTheArrowGoAndALaterOneTakesIt) {
    load(R"(scene: Guide
objects:
  - name: Arrow
    position: [0, 3, 0]
    components: [{type: LookAtTargetController, fields: {smooth: false}}]
  - name: First
    position: [40, 0, 0]
    components: [{type: GuideArrowTarget, fields: {Arrow: {object: Arrow, type: LookAtTargetController}}}]
  - name: Second
    active: false
    position: [-40, 0, 0]
    components: [{type: GuideArrowTarget, fields: {Arrow: {object: Arrow, type: LookAtTargetController}}}]
)");
    frames(1);
    SceneObject* arrow = at("Arrow");
    auto* look = get<LookAtTargetController>("Arrow");
    ASSERT_EQ(look->Target.get(), at("First"));
    // No frame runs before the checks, so the guide has to let go of the arrow as part of being
    // switched off.
    at("First")->setActive(false);
    EXPECT_EQ(look->Target.get(), nullptr) << "no arrow left pointing at a place gone";
    EXPECT_FALSE(arrow->activeSelf());
    at("Second")->setActive(true);
    frames(1);
    EXPECT_EQ(look->Target.get(), at("Second"));
    EXPECT_TRUE(arrow->activeSelf()) << "the next place shows it again, far off";
    // The second place's leaving does not touch an arrow it does not lead.
    look->Target = at("First");
    at("Second")->setActive(false);
    EXPECT_EQ(look->Target.get(), at("First"));
    EXPECT_TRUE(arrow->activeSelf());
}

}  // namespace
}  // namespace sp::test
