/*
 * Checks that AICharacterControl steers a NavMeshAgent towards a target object and keeps a walking
 * bool on the Animator in step with the movement. Each frame of world.step moves the agents, and
 * the tests then compare positions and the bool. Control, agent and animator sit on the same
 * object, and the fixture remembers the agent by name.
 */
#include <map>

#include "platform/anim/Animator.h"
#include "platform/nav/AICharacterControl.h"
#include "tests/platform/nav/NavFixture.h"

namespace sp::test {
namespace {

class AIControl : public NavWorld {
protected:
    AICharacterControl* character(const std::string& name, glm::vec3 at) {
        NavMeshAgent* a = agent(name, at);
        agents[name] = a;
        a->object().addComponent<Animator>();
        return a->object().addComponent<AICharacterControl>();
    }
    // The walking bool as the character's animator holds it.
    bool walking(const std::string& name, const std::string& parameter) {
        // The name must have gone through character() first, since operator[] would insert a null
        // agent for an unknown one.
        return agents[name]->object().getComponent<Animator>()->getBool(parameter);
    }
    std::map<std::string, NavMeshAgent*> agents;
};

TEST_F(AIControl, FollowsAMovingTargetAndWalksOnlyWhileMoving) {
    ground();
    AICharacterControl* c = character("Shark", {-15, 0, -15});
    agents["Shark"]->stoppingDistance = 1;
    SceneObject* target = world.createObject("Bait");
    target->transform().setPosition({0, 0, 0});
    c->target = target;
    run(0.5f);
    EXPECT_TRUE(walking("Shark", "Walking"));
    // The bait drifts along x at 1 m/s for 10 s; the shark closes on it all the way.
    for (int i = 0; i < 600; ++i) {
        // The target moves before each step, 600 times 1/60 m, so it ends at (10, 0, 0) and the
        // control has to keep renewing the destination.
        target->transform().translate({1.0f / 60, 0, 0}, Space::World);
        world.step(kFrame);
    }
    run(3);
    const float gap = flatDistance(c->transform().position(), target->transform().position());
    EXPECT_LE(gap, 1.05f);
    // It stops about its stopping distance of 1 away, not on top of the bait.
    EXPECT_GT(gap, 0.3f);
    EXPECT_FALSE(walking("Shark", "Walking"));
    // Retargeting by an operation, as scene event lists do.
    SceneObject* home = world.createObject("Home");
    home->transform().setPosition({-15, 0, 15});
    ASSERT_TRUE(callOp(*c, "SetTarget", Arg::ofObject(home)));
    run(0.2f);
    EXPECT_TRUE(walking("Shark", "Walking"));
    EXPECT_TRUE(runUntil([&] { return agents["Shark"]->arrived(); }, 20));
    // A few more frames give the control time to clear the bool after the agent reports its
    // arrival.
    run(0.1f);
    EXPECT_FALSE(walking("Shark", "Walking"));
    EXPECT_LE(flatDistance(c->transform().position(), {-15, 0, 15}), 1.05f);
}

TEST_F(AIControl, DisablingTheControlOrTheAgentEndsTheWalk) {
    ground();
    AICharacterControl* c = character("Walker", {-15, 0, 0});
    // The control writes whichever animator bool is named here.
    c->walkingParameter = "Move";
    SceneObject* target = world.createObject("Goal");
    target->transform().setPosition({15, 0, 0});
    c->target = target;
    run(0.5f);
    ASSERT_TRUE(walking("Walker", "Move"));
    agents["Walker"]->setEnabled(false);
    const glm::vec3 held = c->transform().position();
    run(0.5f);
    EXPECT_FALSE(walking("Walker", "Move"));
    // Exact equality: a disabled agent is not moved at all, not even to brake.
    EXPECT_EQ(c->transform().position(), held);

    agents["Walker"]->setEnabled(true);
    run(0.5f);
    // The agent lost its path when it was disabled; the control still has its target and sends it
    // off again.
    EXPECT_TRUE(walking("Walker", "Move"));
    c->setEnabled(false);
    // Read without a step in between, so disabling the control must clear the bool at once.
    EXPECT_FALSE(walking("Walker", "Move"));
    // Without its control the agent walks on to the last destination it was given.
    EXPECT_TRUE(runUntil([&] { return agents["Walker"]->arrived(); }, 20));
}

TEST_F(AIControl, NoTargetMeansNoWalkAndAMissingAgentIsReported) {
    ground();
    AICharacterControl* idle = character("Idle", {0, 0, 0});
    run(0.5f);
    EXPECT_FALSE(idle->walking());
    EXPECT_LT(flatDistance(idle->transform().position(), {0, 0, 0}), 0.01f);

    auto* lone = world.createObject("Lone")->addComponent<AICharacterControl>();
    // With a target set, the lacking agent is the one thing that keeps it from walking.
    lone->target = &idle->object();
    run(0.2f);
    EXPECT_EQ(
        linesContaining("AICharacterControl on 'Lone': needs a NavMeshAgent on the same object"),
        1);
}

}  // namespace
}  // namespace sp::test
