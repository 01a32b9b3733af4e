#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sp
