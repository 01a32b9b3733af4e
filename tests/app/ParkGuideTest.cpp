// The guide to the current activity: its marker stands on its place's start zone, the only one
// shown, and the task it leaves in the dialogue strip says where to go.
#include <gtest/gtest.h>

#include "app/AllTypes.h"
#include "core/dialogue/DialogueManager.h"
#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Guide {
    int level;
    const char* activity;
    const char* zone;
    const char* where;  // a word of the task that says where to go
};

class ParkGuide : public ::testing::TestWithParam<Guide> {
protected:
    void SetUp() override {
        registerAllTypes();
        openSettingsInMemory();
        installEngineSystems(world, EngineConfig{});
    }
    World world;
};

TEST_P(ParkGuide, TheCurrentActivitysMarkerStandsOnItsStartZoneAndTheStripSaysWhere) {
    const Guide g = GetParam();
    PlayerPrefsManager::ActivityPref(g.level);
    PlayerPrefsManager::UnlockedActivityPref(g.level);
    ASSERT_TRUE(sceneManager()->loadSceneNow("GamePlay"));
    // The task shows once the activity's opening cutscene, if it has one, has played.
    SceneObject* task = world.find("Canvas/TaskPanel");
    ASSERT_TRUE(task);
    for (int i = 0; i < 60 * 60 && !task->activeSelf(); ++i) world.step(kFrame);
    ASSERT_TRUE(task->activeSelf()) << g.activity << ": no task within a minute";
    SceneObject* zone = world.find(g.zone);
    ASSERT_TRUE(zone) << g.zone;
    for (std::size_t i = 0; i < world.find("Activities")->childCount(); ++i) {
        SceneObject* root = world.find("Activities")->child(i);
        SceneObject* marker = root->find("Marker");
        ASSERT_TRUE(marker) << root->name();
        EXPECT_EQ(marker->activeInHierarchy(), root->name() == g.activity) << root->name();
    }
    SceneObject* marker = world.find(std::string("Activities/") + g.activity + "/Marker");
    const glm::vec3 m = marker->transform().position(), z = zone->transform().position();
    EXPECT_LT(glm::length(glm::vec2(m.x - z.x, m.z - z.z)), 0.3f) << g.activity;
    EXPECT_NEAR(m.y, z.y, 0.2f) << g.activity << ": the marker lies on the zone's ground";
    EXPECT_TRUE(world.find(std::string("Activities/") + g.activity + "/Beam")->activeInHierarchy());

    // The activities with a cutscene show their task as it ends: skipped here.
    for (int skips = 0; skips < 3; ++skips) {
        SceneObject* bar = world.find("Canvas/CutsceneBar");
        if (!bar || !bar->activeSelf()) break;
        world.find("Canvas/CutsceneBar/SkipCutscene")->getComponent<Button>()->click();
        world.stepFrames(15, kFrame);
    }
    // Closing the task leaves it in the strip, where it says where to go.
    if (SceneObject* close = world.find("Canvas/TaskPanel/TaskClose"))
        if (Button* b = close->getComponent<Button>()) b->click();
    ASSERT_TRUE(DialogueManager::Instance);
    const std::string strip = DialogueManager::Instance->Dialogue->text;
    EXPECT_NE(strip.find(g.where), std::string::npos) << strip;
}

INSTANTIATE_TEST_SUITE_P(
    EveryActivity, ParkGuide,
    ::testing::Values(Guide{0, "BigSplash", "Park/WaterWorld/StartZone", "water world"},
                      Guide{1, "Coaster", "Park/CoasterLoop/StartZone", "entrance"},
                      Guide{2, "TrailRide", "Park/Stable/StartZone", "stable"},
                      Guide{3, "Hoops", "Park/SportsCourt/HoopsStart", "sports court"},
                      Guide{4, "Darts", "Park/SportsCourt/DartsStart", "dart board"},
                      Guide{5, "DodgeRun", "Park/DodgeCourse/StartZone", "dodge course"},
                      Guide{6, "ParkHelper", "Park/StaffBuilding/OfficeStart", "office"},
                      Guide{7, "Fitness", "Park/StaffBuilding/GymStart", "gym"},
                      Guide{8, "SkyTour", "Park/Helipad/StartZone", "helipad"},
                      Guide{9, "Lagoon", "Park/Lagoon/StartZone", "lagoon"}),
    [](const ::testing::TestParamInfo<Guide>& i) { return std::string(i.param.activity); });

}  // namespace
}  // namespace sp
