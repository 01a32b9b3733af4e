#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

namespace sp::test {
namespace {

using Rigidbodies = PhysicsTest;

TEST_F(Rigidbodies, FallsUnderGravityAndWritesItsPoseBack) {
    SceneObject* ball = make("Ball", {0, 10, 0});
    ball->addComponent<SphereCollider>();
    Rigidbody* rb = body(ball);
    steps(50);  // one second
    // Free fall: y = 10 - g t^2 / 2, with the integrator's one-step lag.
    EXPECT_NEAR(ball->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
}

}  // namespace
}  // namespace sp::test
