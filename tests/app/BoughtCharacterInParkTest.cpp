#include <gtest/gtest.h>

#include <cmath>

#include "app/AllTypes.h"
#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"

namespace sp {
namespace {

// A character bought in the shop walks the park: the third player object shows the model
// of "CurrentCharacter", and the controller's animation operations drive that model.
TEST(BoughtCharacterInPark, TheThirdPlayerObjectShowsTheChosenModel) {
    registerAllTypes();
    World world;
    installEngineSystems(world, EngineConfig{});
    const char* models[] = {"Sunny", "Captain", "Lifeguard", "Explorer"};
    for (int character = 2; character <= 5; ++character) {
        SCOPED_TRACE(character);
        openSettingsInMemory();
        PlayerPrefsManager::CharacterPref(character);
        ASSERT_TRUE(sceneManager()->loadSceneNow("GamePlay"));
        world.step(1.0f / 60.0f);
        SceneObject* shop = world.find("PlayerRoot/ShopCharacter");
        ASSERT_TRUE(shop);
        EXPECT_TRUE(shop->activeSelf());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shop->find(models[i])->activeSelf(), i == character - 2) << models[i];
        GameManager& gm = *GameManager::Instance;
        gm.PlayerRun(true);
        Animator* shown = shop->find(models[character - 2])->getComponentInChildren<Animator>();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->getBool("Run")) << "the controller drives the model on show";
    }
}

// The dodge run's rider and the limp figure that takes its place in the ditch are the
// character the player chose, and the limp pose falls on that character's own joints.
TEST(BoughtCharacterInPark, TheDodgeRidersAndTheLimpFiguresModelIsTheChosenOne) {
    registerAllTypes();
    World world;
    installEngineSystems(world, EngineConfig{});
    const char* models[] = {"Boy", "Girl", "Sunny", "Captain", "Lifeguard", "Explorer"};
    for (int character : {1, 3, 5}) {
        SCOPED_TRACE(models[character]);
        openSettingsInMemory();
        PlayerPrefsManager::CharacterPref(character);
        ASSERT_TRUE(sceneManager()->loadSceneNow("GamePlay"));
        world.step(1.0f / 60.0f);
        SceneObject* rider = world.find("Activities/DodgeRun/Game/Ball/Rider/Turn/Model");
        SceneObject* limp = world.find("PlayerRagdoll/Sprawl/Figure");
        ASSERT_TRUE(rider && limp);
        // Both wait switched off until the run starts and the rider goes over the edge.
        world.find("Activities/DodgeRun")->setActive(true);
        world.find("Activities/DodgeRun/Game")->setActive(true);
        world.find("PlayerRagdoll")->setActive(true);
        for (int i = 0; i < 30; ++i) world.step(1.0f / 60.0f);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(rider->find(models[i])->activeSelf(), i == character) << models[i];
            EXPECT_EQ(limp->find(models[i])->activeSelf(), i == character) << models[i];
        }
        SceneObject* arm = limp->find(std::string(models[character]) + "/Body/Hips/Torso/ArmL");
        ASSERT_TRUE(arm);
        const float flung = std::fmod(arm->transform().localEulerAngles().z + 360, 360.0f);
        EXPECT_NEAR(flung, 360 - 125, 2) << "the arm flung out past the head";
    }
}

}  // namespace
}  // namespace sp
