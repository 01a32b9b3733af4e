/*
 * Checks the rope's chain of three event lists and the upward push that comes with each
 * InvokeFunction() call. Each list switches on its own marker, so the tests read the chain's
 * progress from which markers are active and measure the gaps in game time. The waits are written
 * into the scene text, so each test picks them when it calls open().
 */
#include <gtest/gtest.h>

#include "chores/ChoresTypes.h"
#include "chores/rope/RopeClimbing.h"
#include "effects/EffectsTypes.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// The climber's body floats (no gravity) so the push shows alone; each of the chain's three
// lists switches on a marker of its own.
std::string rope(float midWait, float lastWait) {
    return R"(scene: Rope
objects:
  - name: Climber
    components:
      - {type: Rigidbody, fields: {mass: 2, useGravity: false}}
      - {type: CapsuleCollider}
  - name: Marks
    children:
      - {name: Start, active: false}
      - {name: Mid, active: false}
      - {name: End, active: false}
  - name: Rope
    components:
      - type: RopeClimbing
        fields:
          palyer: Climber
          eventmidwait: )" +
           std::to_string(midWait) + R"(
          eventwait: )" +
           std::to_string(lastWait) + R"(
          TriggerEvents: [{target: Marks/Start, op: SetActive, arg: true}]
          MidEvent: [{target: Marks/Mid, op: SetActive, arg: true}]
          WaitEvent: [{target: Marks/End, op: SetActive, arg: true}]
)";
}

class Rope : public SceneText {
protected:
    // Registration comes before any load(), because the scene text names its components by type.
    Rope() {
        registerEffectsTypes();
        registerWorldTypes();
        registerChoresTypes();
    }
    void open(float midWait, float lastWait) {
        load(rope(midWait, lastWait));
        frames(1);
    }
    RopeClimbing& climb() { return *get<RopeClimbing>("Rope"); }
    bool on(const char* mark) { return at(std::string("Marks/") + mark)->activeSelf(); }
    // Steps until `mark` comes on; the seconds of game time that took, or -1.
    float secondsUntil(const char* mark, float limit) {
        // Game time is measured, but `limit` bounds the number of frames, so a stopped clock or a
        // marker that never comes on ends in -1 instead of an endless loop. A marker already on is
        // still reported only after one frame.
        const double from = world.time().time();
        for (int i = 0; i < int(limit / kFrame); ++i) {
            frames(1);
            if (on(mark)) return float(world.time().time() - from);
        }
        return -1;
    }
};

TEST_F(Rope, TheChainFiresAtOnceThenAfterTheMiddleWaitThenAfterTheLastWait) {
    open(2, 3);
    climb().InvokeFunction();
    EXPECT_TRUE(on("Start"));
    EXPECT_FALSE(on("Mid"));
    EXPECT_NEAR(secondsUntil("Mid", 6), 2, kFrame);
    EXPECT_FALSE(on("End"));
    // Counted afresh from the frame in which Mid came on, so the last wait reads as 3 s, not 2 + 3
    // = 5.
    EXPECT_NEAR(secondsUntil("End", 6), 3, kFrame);
}

TEST_F(Rope, WaitsOfNothingStillComeInLaterFrames) {
    open(0, 0);
    climb().InvokeFunction();
    EXPECT_TRUE(on("Start"));
    EXPECT_FALSE(on("Mid"));
    EXPECT_FALSE(on("End"));
    // Each zero wait still costs a frame, so Mid and End never come on together.
    frames(1);
    EXPECT_TRUE(on("Mid"));
    EXPECT_FALSE(on("End"));
    frames(1);
    EXPECT_TRUE(on("End"));
}

TEST_F(Rope, EachCallPushesTheBodyUpOnceAndSaysSo) {
    open(0.5f, 0.5f);
    climb().InvokeFunction();
    EXPECT_TRUE(log().contains("force is added15"));
    frames(1);
    // 15 N on 2 kg for one step of 0.02 s.
    EXPECT_NEAR(get<Rigidbody>("Climber")->velocity().y, 0.15f, 1e-4);
    // Five more frames leave the speed alone: the push acts for a single step and is not a lasting
    // force.
    frames(5);
    EXPECT_NEAR(get<Rigidbody>("Climber")->velocity().y, 0.15f, 1e-4);
    // The first chain is still inside its 0.5 s wait, yet the second call pushes again: 0.15 +
    // 0.15 = 0.3.
    climb().InvokeFunction();
    frames(1);
    EXPECT_NEAR(get<Rigidbody>("Climber")->velocity().y, 0.3f, 1e-4);
}

TEST_F(Rope, ThePausedGameHoldsTheChain) {
    open(1, 1);
    climb().InvokeFunction();
    world.time().setTimeScale(0);
    frames(200);
    EXPECT_FALSE(on("Mid"));
    world.time().setTimeScale(1);
    // Two waits of 1 s fit within the limit of 3; a result of -1 would mean the chain did not
    // survive the pause.
    EXPECT_GT(secondsUntil("End", 3), 0);
}

}  // namespace
}  // namespace sp::test
