/*
 * Steps a particle system by fixed amounts of time and checks how many particles live, where they
 * are and how they look. The fixture removes chance from lifetime and speed, so counts and
 * positions can be worked out by hand. Some tests let the world start and drive the system; others
 * turn playOnAwake off and call Emit, and simulate where time must pass.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace sp {
namespace {

class Particles : public ::testing::Test {
protected:
    // Equal ends make each range a single value: 1 s of life and 2 m/s. The rate is 0, so a test
    // gets particles only from what it sets up itself.
    Particles() {
        ps = world.createObject("fx")->addComponent<ParticleSystem>();
        ps->rate = 0;
        ps->lifetime = {1, 1};
        ps->speed = {2, 2};
    }
    World world;
    ParticleSystem* ps;
};

TEST_F(Particles, BurstThenRateThenExpiry) {
    ps->burstCount = 30;
    ps->rate = 8;  // one per 0.125 s frame
    ps->loop = false;
    ps->duration = 1;
    world.step(0.125f);  // plays on awake: the burst plus one from the rate
    EXPECT_EQ(ps->particles().size(), 31u);
    // Eight frames of 0.125 s have now passed, which is the whole duration: 31 particles plus 7
    // more from the rate.
    world.stepFrames(7, 0.125f);
    EXPECT_EQ(ps->particles().size(), 38u);
    EXPECT_FALSE(ps->isPlaying());  // the one-second cycle is over
    // The burst and the first from the rate reach their 1 s of life.
    world.step(0.125f);
    EXPECT_EQ(ps->particles().size(), 7u);
    world.stepFrames(10, 0.125f);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(Particles, MovesAlongItsConeAtItsSpeedAndFadesOverLife) {
    ps->playOnAwake = false;
    ps->coneAngle = 0;
    ps->sizeStart = 1;
    ps->sizeEnd = 3;
    ps->size = {0.5f, 0.5f};
    ps->colorStart = {1, 1, 1, 1};
    ps->colorEnd = {1, 0, 0, 0};
    ps->object().transform().setEulerAngles({0, 90, 0});  // +Z turns to +X
    ps->object().transform().setPosition({1, 2, 3});
    ps->Emit(1);
    ASSERT_EQ(ps->particles().size(), 1u);
    ps->simulate(0.5f);
    const Particle& p = ps->particles()[0];
    // Starting at x = 1, it travels 2 m/s for 0.5 s along the turned axis and ends at x = 2, with
    // y unchanged.
    EXPECT_NEAR(p.position.x, 2, 1e-4);
    EXPECT_NEAR(p.position.y, 2, 1e-4);
    EXPECT_NEAR(ps->currentSize(p), 1.0f, 1e-5);  // 0.5 m times a factor halfway from 1 to 3
    EXPECT_NEAR(ps->currentColor(p).g, 0.5f, 1e-5);
    EXPECT_NEAR(ps->currentColor(p).a, 0.5f, 1e-5);
}

TEST_F(Particles, StopEndsEmissionButParticlesLiveOutAndGameTimeScaleHolds) {
    ps->rate = 20;
    world.stepFrames(5, 0.1f);
    const auto out = ps->particles().size();
    EXPECT_GT(out, 0u);
    ps->Stop();
    world.step(0.1f);
    EXPECT_LE(ps->particles().size(), out);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    // Paused game: nothing ages.
    world.time().setTimeScale(0);
    const auto held = ps->particles().size();
    // Three seconds of frames would outlast every 1 s life if the time scale were ignored.
    world.stepFrames(30, 0.1f);
    EXPECT_EQ(ps->particles().size(), held);
    ps->Clear();
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(Particles, ConeAndCapRespected) {
    ps->playOnAwake = false;
    ps->coneAngle = 30;
    ps->maxParticles = 50;
    ps->Emit(200);
    EXPECT_EQ(ps->particles().size(), 50u);
    for (const auto& p : ps->particles()) {
        // The object is not turned, so its cone runs along +Z and the z of the unit velocity is
        // the cosine of the angle from the axis. For 30 degrees it must be at least about 0.866.
        float cosine = glm::normalize(p.velocity).z;
        EXPECT_GE(cosine, std::cos(glm::radians(30.0f)) - 1e-5f);
    }
}

}  // namespace
}  // namespace sp
