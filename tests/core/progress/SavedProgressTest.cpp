/*
 * Checks saved progress as whole numbers kept under string keys: reads fall back to a default when
 * a key is absent, writes through an accessor land in the settings store, and a component on a
 * world object adds to the same stored cash. Tests that touch settings open an in-memory store
 * first, so values from an earlier test or a real installation cannot leak in.
 */
#include <gtest/gtest.h>

#include "core/progress/PlayerPrefsManager.h"
#include "core/progress/SaveManager.h"
#include "platform/core/World.h"
#include "platform/settings/SettingsStore.h"

namespace sp {
namespace {

using P = PlayerPrefsManager;

TEST(SavedProgress, FreshInstallationDefaults) {
    openSettingsInMemory();
    EXPECT_EQ(P::CashPref(), 500);
    EXPECT_EQ(P::ActivityPref(), 0);
    EXPECT_EQ(P::UnlockedActivityPref(), 0);
    EXPECT_EQ(P::CharacterPref(), 0);
    EXPECT_EQ(P::BoatAndRings(), 0);
    EXPECT_EQ(P::Get(P::ComposedKey("Rings", 2), 0), 0);
    EXPECT_EQ(P::Get(P::ComposedKey("car", 12), 0), 0);
}

TEST(SavedProgress, ComposedKeysArePlainDecimal) {
    EXPECT_EQ(P::ComposedKey("Rings", 3), "Rings3");
    EXPECT_EQ(P::ComposedKey("car", 12), "car12");
    EXPECT_EQ(P::ComposedKey("car", 0), "car0");
}

TEST(SavedProgress, PropertiesMapToTheirKeysWithNothingCached) {
    openSettingsInMemory();
    P::CashPref(1234);
    EXPECT_EQ(settings().get("Cash", -1), 1234);
    // The value goes in behind the accessor's back; a copy held by the class would still give the
    // old number here.
    settings().set("CurrentLevel", 6);
    EXPECT_EQ(P::ActivityPref(), 6);
    P::CharacterPref(2);
    P::BoatAndRings(3);
    P::UnlockedActivityPref(4);
    EXPECT_EQ(settings().get("CurrentCharacter", -1), 2);
    EXPECT_EQ(settings().get("CurrentBoatAndRings", -1), 3);
    EXPECT_EQ(settings().get("UnlockedLevel", -1), 4);
    P::EnvPref(1);
    P::OutFit(5);
    EXPECT_EQ(settings().get("CurrentEnv", -1), 1);
    EXPECT_EQ(settings().get("outfit", -1), 5);
}

TEST(SavedProgress, SaveManagerCashAddsAndActivitySharesTheKey) {
    openSettingsInMemory();
    World world;
    SaveManager* save = world.createObject("SaveManager")->addComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance(), save);
    EXPECT_EQ(save->Cash(), 0) << "its own default is 0, not the 500 of CashPref";
    P::CashPref(100);
    // One argument adds to the balance here, while CashPref replaces it: 100 + 7 = 107.
    save->Cash(7);
    EXPECT_EQ(P::CashPref(), 107);
    save->Activity(5);
    EXPECT_EQ(P::ActivityPref(), 5);

    SaveManager* second = world.createObject("Other")->addComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance(), save) << "the first live instance stays registered";
    // The second component still lives, yet registration does not pass to it, so the instance
    // reads null.
    world.destroyImmediate(save->object());
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    (void)second;
}

}  // namespace
}  // namespace sp
