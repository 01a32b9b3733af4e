#include "world/photo/CameraShake.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"
#include "world/photo/Noise.h"

namespace sp::test {
namespace {

class Shake : public SceneText {
protected:
    Shake() {
        registerWorldTypes();
        load(R"(scene: Shake
objects:
  - {name: CamA, position: [10, 5, -20], components: [{type: CameraShake}]}
  - {name: CamB, position: [10, 5, -20], components: [{type: CameraShake}]}
)");
        frames(1);
    }
    glm::vec3 at(const char* path) { return SceneText::at(path)->transform().position(); }
    CameraShake& shake(const char* path) { return *get<CameraShake>(path); }
    static constexpr glm::vec3 kStart{10, 5, -20};
};

TEST_F(Shake, StaysWithinBothRadiiOfItsStartOnXAndYAndNeverMovesOnZ) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 3000; ++i) {  // a minute of shaking
        frames(1);
        const glm::vec3 off = at("CamA") - kStart;
        lo = glm::min(lo, off);
        hi = glm::max(hi, off);
    }
    EXPECT_GE(lo.x, -3.5f);
    EXPECT_LE(hi.x, 3.5f);
    EXPECT_GE(lo.y, -3.5f);
    EXPECT_LE(hi.y, 3.5f);
    EXPECT_FLOAT_EQ(lo.z, 0);
    EXPECT_FLOAT_EQ(hi.z, 0);
    // A shake that sways, not one stuck near its start.
    EXPECT_GT(hi.x - lo.x, 1.5f);
    EXPECT_GT(hi.y - lo.y, 1.5f);
}

TEST_F(Shake, MovesSmoothlyFromFrameToFrame) {
    glm::vec3 last = at("CamA");
    float biggest = 0;
    for (int i = 0; i < 500; ++i) {
        frames(1);
        biggest = std::max(biggest, glm::length(at("CamA") - last));
        last = at("CamA");
    }
    // At 50 frames a second no frame jumps: the slow sway and the quick jitter together move
    // well under half a metre a frame.
    EXPECT_LT(biggest, 0.4f);
    EXPECT_GT(biggest, 0.0f);
}

TEST_F(Shake, TwoShakesStartedTogetherWobbleDifferently) {
    float apart = 0;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        apart = std::max(apart, glm::length(at("CamA") - at("CamB")));
    }
    EXPECT_GT(apart, 0.1f);
}

TEST_F(Shake, AStoppedClockFreezesTheShakeWhereItIs) {
    frames(20);
    const glm::vec3 held = at("CamA");
    ASSERT_GT(glm::length(held - kStart), 0.0f);
    world.time().setTimeScale(0);
    frames(30);
    EXPECT_EQ(at("CamA"), held);
    world.time().setTimeScale(1);
    frames(5);
    EXPECT_NE(at("CamA"), held);
}

TEST_F(Shake, RadiiReadEveryFrameAndSwitchingOffPutsItBackAtItsStart) {
    frames(40);
    // A tremor faded to nothing rests exactly at the start.
    shake("CamA").bigRadius = 0;
    shake("CamA").smallRadius = 0;
    frames(1);
    EXPECT_EQ(at("CamA"), kStart);
    // Switched off mid-sway, the camera is back where it began, and stays there.
    frames(30);
    ASSERT_NE(at("CamB"), kStart);
    shake("CamB").setEnabled(false);
    EXPECT_EQ(at("CamB"), kStart);
    frames(10);
    EXPECT_EQ(at("CamB"), kStart);
    // Switched on again it shakes round the same start.
    shake("CamB").setEnabled(true);
    frames(10);
    EXPECT_NE(at("CamB"), kStart);
    EXPECT_LE(glm::length(at("CamB") - kStart), 3.5f * 1.5f);
}

TEST(Noise, ValuesStayInRangeAndAZeroFrameTimeGivesTheSameValueAgain) {
    Random random(7);
    Noise n(2, random);
    float lo = 1, hi = -1, last = n.Update(0.02f);
    for (int i = 0; i < 5000; ++i) {
        const float v = n.Update(0.02f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        last = v;
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, -0.3f);
    EXPECT_GT(hi, 0.3f);
    EXPECT_EQ(n.Update(0), last);
    // Seeds start somewhere in the unit square.
    Noise fresh(1, random);
    EXPECT_GE(fresh.seed.x, 0);
    EXPECT_LE(fresh.seed.x, 1);
    EXPECT_GE(fresh.seed.y, 0);
    EXPECT_LE(fresh.seed.y, 1);
    EXPECT_NE(fresh.seed, n.seed);
}

}  // namespace
}  // namespace sp::test
