/*
 * Checks a camera rig that moves between numbered viewpoints, first the choice of viewpoint and
 * then the motion towards it. The stepping tests set or request an index and read it back, while
 * the motion tests step the world until the rig has settled or come halfway. The final test calls
 * the angle helper directly, without the scene's rig.
 */
#include <gtest/gtest.h>

#include "effects/EffectsTypes.h"
#include "platform/input/Input.h"
#include "rides/RidesTypes.h"
#include "rides/slides/Slided.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// A camera rig over three viewpoints 10 m apart, the second turned to face +X.
const char* const kRail = R"(scene: Rail
objects:
  - {name: W0, position: [0, 0, 0]}
  - {name: W1, position: [10, 0, 0], rotation: [0, 90, 0]}
  - {name: W2, position: [20, 0, 0]}
  - {name: Pivot}
  - name: Rig
    components:
      - type: Slided
        fields: {slidepivot: Pivot, decalX: 1, decalY: 2, zoomValue: -4, waypoints: [W0, W1, W2]}
)";

class Rail : public SceneText {
protected:
    Rail() {
        registerEffectsTypes();
        registerWorldTypes();
        registerRidesTypes();
        load(kRail);
        rig = get<Slided>("Rig");
    }
    Slided* rig = nullptr;
    Input& input() { return *world.system<Input>(); }
};

TEST_F(Rail, SteppingStopsAtBothEndsButAlwaysRecordsWhereItWas) {
    struct Case {
        int from;
        void (Slided::*step)();
        int current, previous;
    } cases[] = {{2, &Slided::GoToNextSlide, 2, 2},
                 {0, &Slided::GoToPrevSlide, 0, 0},
                 {1, &Slided::GoToNextSlide, 2, 1},
                 {1, &Slided::GoToPrevSlide, 0, 1}};
    // The rig is shared by the cases, so previoustWaypoint still holds the last case's value. The
    // second case starts with 2 left there and expects 0, which shows that a blocked step records
    // its position too.
    for (const Case& c : cases) {
        rig->currentWaypoint = c.from;
        (rig->*c.step)();
        EXPECT_EQ(rig->currentWaypoint, c.current) << c.from;
        EXPECT_EQ(rig->previoustWaypoint, c.previous) << c.from;
    }
    // Requests outside 0 to 2 are clamped to the nearer end: -5 gives 0, and 3 and 99 give 2.
    for (auto [asked, got] : {std::pair{-5, 0}, {1, 1}, {3, 2}, {99, 2}}) {
        rig->GoToSlideNumber(asked);
        EXPECT_EQ(rig->currentWaypoint, got) << asked;
    }
}

TEST_F(Rail, RightAndLeftInOneFrameLandBackWhereTheyStartedOrOneBelowTheLast) {
    // Right is handled before left. From 0 it goes to 1 and back to 0; from 2 the right step is
    // blocked and the left one lands on 1. Either way the left step starts one above where it
    // ends, hence to + 1 as the previous index.
    for (auto [from, to] : {std::pair{1, 1}, {0, 0}, {2, 1}}) {
        rig->currentWaypoint = from;
        input().pressKey("right");
        input().pressKey("left");
        frames(1);
        EXPECT_EQ(rig->currentWaypoint, to) << from;
        EXPECT_EQ(rig->previoustWaypoint, to + 1) << from;
        // Keeps this case's key presses apart from the next one's.
        frames(1);
    }
}

TEST_F(Rail, TheCameraSitsAtTheOffsetInTheViewpointsSpaceAndTheViewsSwitchBack) {
    rig->GoToSlideNumber(1);
    // 50 s of frames, so that the gradual approach has settled within the tolerances below. The
    // goal works out at (6, 2, -1).
    for (int i = 0; i < 3000; ++i) world.step(1.0f / 60);
    // W1 faces +X: its local x is world -Z and its forward world +X.
    const glm::vec3 goal = glm::vec3(10, 0, 0) + glm::vec3(-4, 2, -1);
    EXPECT_NEAR(glm::distance(at("Rig")->transform().position(), goal), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(at("Pivot")->transform().position(), glm::vec3(10, 0, 0)), 0, 1e-3f);
    const glm::vec3 look = glm::normalize(glm::vec3(10, 0, 0) - goal);
    EXPECT_NEAR(glm::dot(at("Rig")->transform().forward(), look), 1, 1e-4f);

    rig->Reset3DView();
    EXPECT_EQ(rig->decalX, 0);
    rig->decalX = 7;
    rig->Set3DView();
    EXPECT_EQ(rig->decalX, 1) << "the scene's own offsets, not the ones before the reset";
    EXPECT_EQ(rig->decalY, 2);
}

TEST_F(Rail, TheApproachIsCountedInFramesSoTwiceTheFrameRateIsTwiceAsFast) {
    auto framesToHalve = [&](float dt) {
        rig->GoToSlideNumber(0);
        // Settles the rig at W0 first, so both frame rates are measured over the same 20 m, from
        // (1, 2, -4) to (21, 2, -4).
        for (int i = 0; i < 4000; ++i) world.step(dt);
        rig->GoToSlideNumber(2);
        const float start = glm::distance(at("Rig")->transform().position(), glm::vec3(21, 2, -4));
        int n = 0;
        while (glm::distance(at("Rig")->transform().position(), glm::vec3(21, 2, -4)) > start / 2 &&
               n < 1000) {
            world.step(dt);
            ++n;
        }
        return n;
    };
    const int at30 = framesToHalve(1.0f / 30), at60 = framesToHalve(1.0f / 60);
    // 81 frames last 2.7 s at 30 frames a second but only 1.35 s at 60.
    EXPECT_NEAR(at30, 81, 2);
    EXPECT_NEAR(at60, at30, 1);
    // Paused, nothing moves.
    const glm::vec3 before = at("Rig")->transform().position();
    // The rig is only about halfway to W2 here, so it stands still because of the zero time scale
    // and not because it has arrived.
    world.time().setTimeScale(0);
    frames(10);
    EXPECT_EQ(at("Rig")->transform().position(), before);
}

TEST_F(Rail, TheAngleStepIsAlongTheChordBetweenTheTwoDirections) {
    EXPECT_NEAR(Slided::InterpolateAngle(0, 1.5f, 0), 0, 1e-6f);
    EXPECT_NEAR(Slided::InterpolateAngle(0, 1.5f, 1), 1.5f, 1e-5f);
    // The middle of a chord between two directions of equal length lies on their bisector, so 0.2
    // and 1.4 give 0.8. For 3 and -3 that is pi, where a plain average would give 0; either sign
    // of pi is the same direction, hence the abs.
    EXPECT_NEAR(Slided::InterpolateAngle(0.2f, 1.4f, 0.5f), 0.8f, 1e-5f);
    // Across the ±pi seam the short way round.
    EXPECT_NEAR(std::abs(Slided::InterpolateAngle(3.0f, -3.0f, 0.5f)), 3.14159f, 1e-4f);
}

}  // namespace
}  // namespace sp::test
