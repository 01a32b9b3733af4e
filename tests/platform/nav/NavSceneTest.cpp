/*
 * Runs navigation together with the parts around it. One test loads surfaces, an agent and its AI
 * control from scene text and follows the walker round a hut to its marker; the other installs the
 * engine's systems and watches the AI control drive a flag on the animator. Both step the world
 * frame by frame and judge the outcome by the walker's position.
 */
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/nav/AICharacterControl.h"
#include "platform/scene/SceneBuild.h"
#include "tests/platform/nav/NavFixture.h"

namespace sp::test {
namespace {

using NavScene = NavWorld;

// The components as a scene file lays them out: ground, a blocking hut, a walker sent to a
// marker by its AI control.
TEST_F(NavScene, SceneFileSurfacesAgentAndControlWalkTheCharacterToItsTarget) {
    // The scene text names components by type, so the types have to be registered before the build
    // looks them up.
    registerPlatformTypes();
    const std::string text = R"(
scene: Yard
objects:
  - name: Ground
    components:
      - type: NavMeshSurface
        fields:
          vertices: [[-20, 0, -20], [20, 0, -20], [20, 0, 20], [-20, 0, 20]]
          triangles: [0, 2, 1, 0, 3, 2]
  - name: Hut
    position: [0, 2, 0]
    components:
      - type: NavMeshSurface
        fields:
          size: [6, 4, 6]
          walkable: false
  - name: Marker
    position: [0, 0, 10]
  - name: Walker
    position: [0, 0, -10]
    components:
      - type: NavMeshAgent
        fields:
          speed: 4
          stoppingDistance: 0.5
      - type: AICharacterControl
        fields:
          target: Marker
)";
    SceneBuild build(world, text, "yard.yaml", {});
    ASSERT_TRUE(build.run()) << build.error();
    // The build hands over its root objects, and attaching them puts them into the world; the
    // lookup below depends on that.
    for (SceneObject* r : build.take()) world.attach(*r);
    auto* agent = world.find("Walker")->getComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 4);
    // Starts above any distance on the way and is lowered each time the condition runs, so it ends
    // as the closest approach. The hut's half width is 3, so a smaller value would mean walking
    // through it.
    float closestToHut = 100;
    ASSERT_TRUE(runUntil(
        [&] {
            closestToHut =
                std::min(closestToHut, flatDistance(agent->transform().position(), {0, 0, 0}));
            return agent->arrived();
        },
        20));
    // The limit is the agent's stoppingDistance: it may halt half a metre short.
    EXPECT_LE(flatDistance(agent->transform().position(), {0, 0, 10}), 0.5f);
    EXPECT_GT(closestToHut, 3.0f);  // walked round the hut, not through it
}

// The engine as the game installs it: the AI control's walking flag reaches the animator.
TEST(NavEngine, AIControlSetsTheAnimatorsWalkingBool) {
    World world;
    installEngineSystems(world, EngineConfig{});
    auto* g = world.createObject("Ground")->addComponent<NavMeshSurface>();
    g->size = {30, 1, 30};
    g->transform().setPosition({0, -0.5f, 0});
    SceneObject* goal = world.createObject("Goal");
    goal->transform().setPosition({8, 0, 0});
    SceneObject* walker = world.createObject("Walker");
    auto* animator = walker->addComponent<Animator>();
    walker->addComponent<NavMeshAgent>();
    walker->addComponent<AICharacterControl>()->target = goal;
    // Long enough to be under way, too short to cover the 8 m. The longer run below lets it
    // arrive, after which the flag must fall again.
    for (int i = 0; i < 30; ++i) world.step(kFrame);
    EXPECT_TRUE(animator->getBool("Walking"));
    for (int i = 0; i < 60 * 6; ++i) world.step(kFrame);
    EXPECT_FALSE(animator->getBool("Walking"));
    const glm::vec3 p = walker->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(8, 0)), 0.2f);
}

}  // namespace
}  // namespace sp::test
