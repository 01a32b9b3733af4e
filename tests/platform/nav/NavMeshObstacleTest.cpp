#include <gtest/gtest.h>

#include "platform/nav/NavMeshObstacle.h"
#include "tests/platform/nav/NavFixture.h"

namespace sp::test {
namespace {

using Obstacle = NavWorld;

// Something moved by its own control (the player), with an obstacle on it.
NavMeshObstacle* obstacle(World& world, glm::vec3 at) {
    SceneObject* o = world.createObject("Player");
    o->transform().setPosition(at);
    return o->addComponent<NavMeshObstacle>();
}

TEST_F(Obstacle, AgentsWalkRoundAStandingOneAndNeverMoveIt) {
    ground();
    NavMeshObstacle* player = obstacle(world, {0, 0, 0});
    NavMeshAgent* a = agent("A", {-10, 0, 0});
    a->setDestination({10, 0, 0});
    float closest = 100;
    for (int i = 0; i < 60 * 12; ++i) {
        world.step(kFrame);
        closest = std::min(closest, flatDistance(a->transform().position(), {0, 0, 0}));
    }
    EXPECT_TRUE(player->onNavMesh());
    // Radii 0.5 and 0.4: it kept round the player's shoulders and still got there.
    EXPECT_GT(closest, 0.75f);
    EXPECT_LT(flatDistance(a->transform().position(), {10, 0, 0}), 0.5f);
    EXPECT_EQ(player->transform().position(), glm::vec3(0));
}

TEST_F(Obstacle, AgentsGiveWayToOneWalkingAtThemAndIgnoreItOffTheMesh) {
    ground();
    NavMeshObstacle* player = obstacle(world, {8, 0, 0});
    NavMeshAgent* a = agent("A", {-8, 0, 0.2f});
    a->setDestination({8, 0, 0});
    float closest = 100;
    for (int i = 0; i < 60 * 8; ++i) {
        // The player walks the other way down the same line at 2 m/s.
        glm::vec3 p = player->transform().position();
        if (p.x > -8) player->transform().setPosition(p - glm::vec3(2 * kFrame, 0, 0));
        world.step(kFrame);
        closest = std::min(closest,
                           flatDistance(a->transform().position(), player->transform().position()));
    }
    EXPECT_GT(closest, 0.75f);

    // Lifted 5 m off the ground it stands nowhere on the mesh, and the agents pass below.
    player->transform().setPosition({0, 5, 0});
    world.step(kFrame);
    EXPECT_FALSE(player->onNavMesh());
    a->setDestination({-8, 0, 0});
    EXPECT_TRUE(runUntil(
        [&] {
            return flatDistance(a->transform().position(), {-8, 0, 0}) < 0.5f;
        },
        12));
}

}  // namespace
}  // namespace sp::test
