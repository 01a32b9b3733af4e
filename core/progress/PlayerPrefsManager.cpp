/*
 * Maps each typed accessor to one fixed key of the settings store, with the getter supplying the
 * value used while that key is unset. All of them go through Get and Set, the single point of
 * contact with the store.
 */
#include "core/progress/PlayerPrefsManager.h"

#include "platform/settings/SettingsStore.h"

namespace sp {

int PlayerPrefsManager::Get(std::string_view key, int fallback) {
    return settings().get(key, fallback);
}
void PlayerPrefsManager::Set(std::string_view key, int value) { settings().set(key, value); }

std::string PlayerPrefsManager::ComposedKey(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

// The key strings are what saved games are stored under: renaming one would leave existing
// progress unread. SaveManager uses "CurrentLevel" and "Cash" as well.
int PlayerPrefsManager::ActivityPref() { return Get("CurrentLevel", 0); }
void PlayerPrefsManager::ActivityPref(int v) { Set("CurrentLevel", v); }
int PlayerPrefsManager::UnlockedActivityPref() { return Get("UnlockedLevel", 0); }
void PlayerPrefsManager::UnlockedActivityPref(int v) { Set("UnlockedLevel", v); }
// A player with nothing saved starts with 500, so a first purchase of 200 stores 300.
int PlayerPrefsManager::CashPref() { return Get("Cash", 500); }
void PlayerPrefsManager::CashPref(int v) { Set("Cash", v); }
int PlayerPrefsManager::CharacterPref() { return Get("CurrentCharacter", 0); }
void PlayerPrefsManager::CharacterPref(int v) { Set("CurrentCharacter", v); }
int PlayerPrefsManager::BoatAndRings() { return Get("CurrentBoatAndRings", 0); }
void PlayerPrefsManager::BoatAndRings(int v) { Set("CurrentBoatAndRings", v); }
int PlayerPrefsManager::EnvPref() { return Get("CurrentEnv", 0); }
void PlayerPrefsManager::EnvPref(int v) { Set("CurrentEnv", v); }
int PlayerPrefsManager::OutFit() { return Get("outfit", 0); }
void PlayerPrefsManager::OutFit(int v) { Set("outfit", v); }

}  // namespace sp
