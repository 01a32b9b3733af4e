#include <gtest/gtest.h>

#include "app/AllTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneFiles : public ::testing::Test {
protected:
    World world;

    void SetUp() override {
        registerAllTypes();
        openSettingsInMemory();
        installEngineSystems(world, EngineConfig{});
        log().clear();
    }
    // Loads `name` and plays a few frames; any error logged on the way fails the test.
    void play(const std::string& name) {
        ASSERT_TRUE(sceneManager()->loadSceneNow(name)) << name;
        world.stepFrames(5, kFrame);
        for (const auto& l : log().lines())
            EXPECT_NE(l.level, LogLevel::Error) << name << ": " << l.text;
    }
};

TEST_F(SceneFiles, EverySceneOfTheBuildListLoadsAndPlaysWithoutAnError) {
    ASSERT_FALSE(sceneManager()->buildList().empty());
    for (const SceneEntry& e : sceneManager()->buildList()) {
        // The scenario runner's own scene needs the runner's types; its scenarios load it.
        if (e.file.find("/test/") != std::string::npos) continue;
        log().clear();
        play(e.name);
        EXPECT_EQ(sceneManager()->activeScene(), e.name);
    }
}

TEST_F(SceneFiles, TheShowcasesSplashButtonBurstsTheFountain) {
    play("Showcase");
    auto* fountain = world.find("Fountain")->getComponent<ParticleSystem>();
    const std::size_t before = fountain->particles().size();
    ASSERT_TRUE(world.find("Canvas/Panel/SplashButton")->getComponent<Button>()->click());
    EXPECT_EQ(fountain->particles().size(), before + 80);
    EXPECT_FALSE(world.find("Canvas/Panel/LockedButton")->getComponent<Button>()->click());
}

TEST_F(SceneFiles, TheCharacterSheetHoldsEachFigureWithItsPropsOnItsJoints) {
    play("CharacterSheet");
    Animator* curl = world.find("Curl/Figure/Body")->getComponent<Animator>();
    ASSERT_TRUE(curl);
    EXPECT_TRUE(curl->isInState("Curl"));
    EXPECT_EQ(curl->speed(), 0) << "held mid-action";
    // Both hands hold a bar; the can and the crossbow ride on the right hand.
    EXPECT_TRUE(world.find("Curl/Figure/Body/Hips/Torso/ArmL/ForearmL/Bar"));
    EXPECT_TRUE(world.find("Curl/Figure/Body/Hips/Torso/ArmR/ForearmR/Bar"));
    EXPECT_TRUE(world.find("Water/Figure/Body/Hips/Torso/ArmR/ForearmR/Can"));
    EXPECT_TRUE(world.find("Fire/Figure/Body/Hips/Torso/ArmR/ForearmR/Stock"));
    // The rider sits on the horse's body joint; the horse walks on.
    EXPECT_TRUE(world.find("Ride horse/Mount/Body/Body/Figure"));
    Animator* horse = world.find("Ride horse/Mount/Body")->getComponent<Animator>();
    EXPECT_EQ(horse->speed(), 1);
    EXPECT_TRUE(horse->getBool("Walk"));
}

}  // namespace
}  // namespace sp
