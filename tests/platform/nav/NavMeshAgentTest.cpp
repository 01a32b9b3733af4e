/*
 * Checks NavMeshAgent on simple box grounds: finding a path, walking it, braking, and reacting to
 * being disabled, paused, moved or placed off the mesh. A test lays out ground and agents, gives a
 * destination and steps the world in frames of 1/60 s, since paths and movement advance only
 * there. Most expectations are bounds rather than exact points, because braking and avoidance
 * shift where an agent comes to rest; exact equality is kept for agents that must not move.
 */
#include "platform/core/MathUtil.h"
#include "tests/platform/nav/NavFixture.h"

namespace sp::test {
namespace {

using Agent = NavWorld;

TEST_F(Agent, ReachesItsDestinationAndStopsWithinItsStoppingDistance) {
    for (float stopping : {0.0f, 2.0f, 4.0f}) {
        // Each distance gets its own world, so an earlier walker is neither in the way nor in the
        // agent count. The fixture's helpers act on its own world and cannot be used here.
        World w;
        Navigation& n = w.addSystem<Navigation>(w);
        auto* g = w.createObject("Ground")->addComponent<NavMeshSurface>();
        g->size = {40, 1, 40};
        // The box is 1 high and centred on its object, so lowering it by half puts the top at y =
        // 0.
        g->transform().setPosition({0, -0.5f, 0});
        SceneObject* o = w.createObject("Walker");
        o->transform().setPosition({-12, 0, -12});
        auto* a = o->addComponent<NavMeshAgent>();
        a->stoppingDistance = stopping;
        const glm::vec3 goal(12, 0, 10);
        ASSERT_TRUE(a->setDestination(goal)) << stopping;
        // The way is about 32.6 m, from (-12, -12) to (12, 10), with at most 1200 steps or 20 s to
        // walk it.
        for (int i = 0; i < 60 * 20 && !a->arrived(); ++i) w.step(kFrame);
        ASSERT_TRUE(a->arrived()) << stopping;
        for (int i = 0; i < 60 * 2; ++i) w.step(kFrame);  // let it brake
        const float left = glm::distance(o->transform().position(), goal);
        // With a stopping distance of 0 the agent still gets 0.1 m of slack.
        EXPECT_LE(left, std::max(stopping, 0.1f)) << stopping;
        // It stops near its stopping distance, not at the goal itself.
        if (stopping > 0) {
            EXPECT_GT(left, stopping * 0.4f) << stopping;
        }
        EXPECT_LT(glm::length(a->velocity()), 0.05f) << stopping;
        // Arriving does not clear the path; that is left to disabling the agent.
        EXPECT_TRUE(a->hasPath()) << stopping;
        EXPECT_EQ(n.agentCount(), 1);
    }
}

TEST_F(Agent, WalksAtItsSpeedFacingItsMotion) {
    ground();
    NavMeshAgent* a = agent("Walker", {-15, 0, 0});
    a->speed = 2;
    // Full speed is reached in about 0.02 s, so the start hardly counts: -15 + 2 * 3 gives the -9
    // expected below.
    a->acceleration = 100;
    a->angularSpeed = 720;
    ASSERT_TRUE(a->setDestination({15, 0, 0}));
    run(3);
    const glm::vec3 p = a->transform().position();
    // About 2 m/s for 3 s, along +x, and facing +x.
    EXPECT_NEAR(p.x, -9, 0.4f);
    EXPECT_NEAR(p.z, 0, 0.1f);
    EXPECT_NEAR(p.y, 0, 0.25f);
    EXPECT_GT(a->transform().forward().x, 0.99f);
    // The way is straight, so the distance left along the path equals the gap in x.
    EXPECT_NEAR(a->remainingDistance(), 15 - p.x, 0.3f);
    EXPECT_FALSE(a->arrived());
}

TEST_F(Agent, DestinationOffTheMeshIsRefusedAndTheAgentStays) {
    ground();
    NavMeshAgent* a = agent("Walker", {0, 0, 0});
    // Lets the agent settle on the mesh first, so that the start position does not include that
    // small shift.
    run(0.1f);
    const glm::vec3 start = a->transform().position();
    EXPECT_FALSE(a->setDestination({0, 60, 0}));
    EXPECT_TRUE(errorLogged("NavMeshAgent on 'Walker': destination is not near"));
    // NaN makes every ordered comparison false, so it needs to be refused as well and not slip
    // past a distance check.
    EXPECT_FALSE(a->setDestination({NAN, 0, 0}));
    run(1);
    EXPECT_LT(glm::distance(a->transform().position(), start), 0.01f);
    EXPECT_FALSE(a->hasPath());
}

TEST_F(Agent, UnreachableIslandLeavesTheAgentAtTheClosestEdge) {
    ground();
    box("Island", {40, 0, 0}, {10, 1, 10});
    NavMeshAgent* a = agent("Walker", {0, 0, 0});
    // Accepted although no path gets there: the ground ends at x = 20 and the island starts at 35.
    // The path is Partial, and its end counts as arrival.
    ASSERT_TRUE(a->setDestination({40, 0, 0}));
    run(12);
    const glm::vec3 p = a->transform().position();
    EXPECT_GT(p.x, 18);
    EXPECT_LT(p.x, 20.5f);
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
    EXPECT_TRUE(a->arrived());
}

TEST_F(Agent, TwoAgentsCrossingKeepApart) {
    ground();
    NavMeshAgent* a = agent("A", {-10, 0, 0});
    // The 0.1 m offset keeps the two from meeting in perfect symmetry.
    NavMeshAgent* b = agent("B", {10, 0, 0.1f});
    a->setDestination({10, 0, 0});
    b->setDestination({-10, 0, 0});
    // More than the 20 m they start apart, so the first step replaces it.
    float closest = 100;
    for (int i = 0; i < 60 * 12; ++i) {
        world.step(kFrame);
        closest =
            std::min(closest, flatDistance(a->transform().position(), b->transform().position()));
    }
    // Radii 0.5 each: centres never closer than most of a shoulder width.
    EXPECT_GT(closest, 0.8f);
    EXPECT_LT(flatDistance(a->transform().position(), {10, 0, 0}), 0.5f);
    EXPECT_LT(flatDistance(b->transform().position(), {-10, 0, 0}), 0.5f);
}

TEST_F(Agent, DisablingStopsItAndForgetsThePath) {
    ground();
    NavMeshAgent* a = agent("Walker", {-15, 0, 0});
    a->setDestination({15, 0, 0});
    run(1);
    a->setEnabled(false);
    const glm::vec3 held = a->transform().position();
    run(2);
    EXPECT_EQ(a->transform().position(), held);
    // A disabled agent leaves the crowd, which is why its path is gone and has to be set anew
    // after enabling.
    EXPECT_EQ(nav.agentCount(), 0);
    EXPECT_FALSE(a->hasPath());
    // Switched on again it stands where it was, with no destination until given one.
    a->setEnabled(true);
    run(1);
    EXPECT_LT(glm::distance(a->transform().position(), held), 0.01f);
    EXPECT_TRUE(a->setDestination({15, 0, 0}));
    run(1);
    EXPECT_GT(a->transform().position().x, held.x + 1);
}

TEST_F(Agent, NothingMovesAtTimeScaleZero) {
    ground();
    NavMeshAgent* a = agent("Walker", {-15, 0, 0});
    a->setDestination({15, 0, 0});
    run(0.5f);
    world.time().setTimeScale(0);
    world.step(kFrame);  // the new scale applies from the next frame
    // Taken after the step that brings in the new scale, since the agent may still move during it.
    const glm::vec3 p = a->transform().position();
    const glm::quat q = a->transform().rotation();
    run(2);
    EXPECT_EQ(a->transform().position(), p);
    EXPECT_EQ(a->transform().rotation(), q);
    world.time().setTimeScale(1);
    run(0.5f);
    EXPECT_GT(a->transform().position().x, p.x + 0.5f);
}

TEST_F(Agent, IsStoppedBrakesAndResumesTheSamePath) {
    ground();
    NavMeshAgent* a = agent("Walker", {-15, 0, 0});
    a->setDestination({15, 0, 0});
    run(1);
    a->isStopped = true;
    // The first second is for braking; standing still is measured over the next one.
    run(1);
    const glm::vec3 p = a->transform().position();
    run(1);
    EXPECT_LT(glm::distance(a->transform().position(), p), 0.01f);
    // No new setDestination: stopping keeps the path, unlike disabling.
    a->isStopped = false;
    EXPECT_TRUE(runUntil([&] { return a->arrived(); }, 15));
    EXPECT_LT(flatDistance(a->transform().position(), {15, 0, 0}), 0.1f);
}

TEST_F(Agent, DestinationSetBeforeTheMeshExistsIsWalkedOnceItIsBuilt) {
    NavMeshAgent* a = agent("Walker", {0, 0, 0});
    // Without a mesh there is nothing to check the point against, so it is accepted and stays
    // pending until the ground is built.
    EXPECT_TRUE(a->setDestination({5, 0, 0}));
    EXPECT_TRUE(a->pathPending());
    ground();
    EXPECT_TRUE(runUntil([&] { return a->arrived(); }, 10));
    EXPECT_LT(flatDistance(a->transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(Agent, MovedByCodeItWalksOnFromWhereItWasPut) {
    ground();
    NavMeshAgent* a = agent("Walker", {-15, 0, 0});
    a->setDestination({15, 0, 10});
    run(1);
    a->transform().setPosition({10, 0, -10});
    run(0.5f);
    // After half a second it must still be near the new place, not pulled back to its old route
    // near z = 0.
    EXPECT_LT(flatDistance(a->transform().position(), {10, 0, -10}), 1.5f);
    EXPECT_TRUE(runUntil([&] { return a->arrived(); }, 15));
    EXPECT_LT(flatDistance(a->transform().position(), {15, 0, 10}), 0.1f);
}

TEST_F(Agent, AgentAwayFromTheMeshIsReportedOnceAndWaits) {
    ground();
    NavMeshAgent* a = agent("Floater", {0, 30, 0});
    run(0.5f);
    EXPECT_FALSE(a->onNavMesh());
    // Some 30 frames have passed off the mesh, but the report is not repeated.
    EXPECT_EQ(linesContaining("NavMeshAgent on 'Floater'"), 1);
    // Half a metre above the ground is close enough to be taken onto the mesh; 30 m was not.
    a->transform().setPosition({0, 0.5f, 0});
    run(0.1f);
    EXPECT_TRUE(a->onNavMesh());
}

TEST_F(Agent, CrowdGrowsPastItsFirstCapacity) {
    box("Park", {0, 0, 0}, {80, 1, 80});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        // A 10 by 10 grid with 3 m spacing from -30 to -3: agent 37 is in column 7, row 3, at (-9,
        // 0, -21). Goals lie 30 m further on both axes, up to 27, well inside the park's edge at
        // 40.
        NavMeshAgent* a =
            agent("A" + std::to_string(i), {-30.0f + (i % 10) * 3, 0, -30.0f + (i / 10) * 3});
        a->setDestination(a->transform().position() + glm::vec3(30, 0, 30));
        agents.push_back(a);
    }
    run(0.5f);
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->onNavMesh()) << a->object().name();
        // Fails only if all three hold: still waiting, no path and no movement, which is an agent
        // that was never served.
        EXPECT_FALSE(a->pathPending() && !a->hasPath() && a->velocity() == glm::vec3(0))
            << a->object().name();
    }
    run(20);
    int arrived = 0;
    // Agents within 2 m of the goal count too, as neighbours may crowd each other; at least 91 of
    // 100 must make it.
    for (NavMeshAgent* a : agents) arrived += a->arrived() || a->remainingDistance() < 2;
    EXPECT_GT(arrived, 90);
}

}  // namespace
}  // namespace sp::test
