#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/AllTypes.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "world/crossbow/RayCastFromCamera.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

SceneObject* shotBolt(World& world) {
    for (const auto& root : world.roots())
        if (root->name() == "Bolt" && !root->destroyPending()) return root.get();
    return nullptr;
}

// The fight as the park holds it: a loosed bolt is first drawn on the bow in the diver's
// hands, at the tip of the bolt loaded there, and flies from there to the point aimed at,
// whichever way the aim has turned the bow.
TEST(LagoonFightInPark, TheBoltIsFirstDrawnAtTheBowsTipAndFliesFromThereToTheAim) {
    registerAllTypes();
    World world;
    installEngineSystems(world, EngineConfig{});
    openSettingsInMemory();
    ASSERT_TRUE(sceneManager()->loadSceneNow("GamePlay"));
    world.step(kFrame);
    for (const char* path :
         {"Activities/Lagoon", "Activities/Lagoon/Diver", "Activities/Lagoon/Diver/AimCamera",
          "Activities/Lagoon/LagoonCanvas/FightLayer"}) {
        SceneObject* o = world.find(path);
        ASSERT_TRUE(o) << path;
        o->setActive(true);
    }
    world.step(kFrame);
    SceneObject* aim = world.find("Activities/Lagoon/Diver/AimCamera");
    SceneObject* tip = world.find("Activities/Lagoon/Diver/Model/CrossbowHold/Crossbow/BoltTip");
    SceneObject* button =
        world.find("Activities/Lagoon/LagoonCanvas/FightLayer/FightPanel/Crossbow/FireButton");
    ASSERT_TRUE(aim && tip && button);
    RayCastFromCamera& ray = *aim->getComponent<RayCastFromCamera>();

    // Straight ahead, down and to the left, up and to the right.
    for (glm::vec3 turn : {glm::vec3(8, 0, 0), glm::vec3(25, -40, 0), glm::vec3(-10, 35, 0)}) {
        SCOPED_TRACE(turn.y);
        aim->transform().setEulerAngles(turn);
        world.step(kFrame);  // the ray finds its point and the bow turns to the aim
        const glm::vec3 from = tip->transform().position();
        const glm::vec3 to = ray.HitLocation;
        for (int press = 0; press < 11; ++press) button->getComponent<Button>()->click();
        world.step(kFrame);
        SceneObject* bolt = shotBolt(world);
        ASSERT_TRUE(bolt) << "the eleventh press looses a bolt";
        const glm::vec3 drawn = bolt->transform().position();
        const glm::vec3 way = glm::normalize(to - from);
        const float along = glm::dot(drawn - from, way);
        const float aside = glm::length(drawn - from - along * way);
        EXPECT_LT(aside, 0.06f) << "drawn off the line from the bow's tip to the aimed point";
        // No more than the one physics step a frame can hold (0.02 s at 22 m/s).
        EXPECT_GT(along, -0.06f) << "drawn behind the bow's tip";
        EXPECT_LT(along, 0.5f) << "drawn away from the bow";
        // The chase, the slow motion and the glide home run their course before the next.
        for (int i = 0; i < 240; ++i) world.step(kFrame);
        ASSERT_FALSE(shotBolt(world)) << "the bolt outlived its flight";
    }
}

}  // namespace
}  // namespace sp
