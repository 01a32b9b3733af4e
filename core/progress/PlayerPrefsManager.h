#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sp {

// Typed access to the fixed keys of the settings store. Every read and write goes straight
// to the store; nothing is cached, so every scene sees the same values at once.
class PlayerPrefsManager {
public:
    static int ActivityPref();
    static void ActivityPref(int value);
    static int UnlockedActivityPref();
    static void UnlockedActivityPref(int value);
    static int CashPref();
    static void CashPref(int value);
    static int CharacterPref();
    static void CharacterPref(int value);
    static int BoatAndRings();
    static void BoatAndRings(int value);
    static int EnvPref();
    static void EnvPref(int value);
    static int OutFit();
    static void OutFit(int value);

    // A prefix followed by an index in plain decimal digits: ("Rings", 3) is "Rings3".
    static std::string ComposedKey(std::string_view prefix, int index);
    static int Get(std::string_view key, int fallback);
    static void Set(std::string_view key, int value);
};

}  // namespace sp
