/*
 * Reads and writes the saved level and cash through PlayerPrefsManager, holding no values of its
 * own.
 */
#include "core/progress/SaveManager.h"

#include "core/progress/PlayerPrefsManager.h"

namespace sp {

Ref<SaveManager> SaveManager::_Instance;

void SaveManager::describe(TypeBuilder<SaveManager>& t) { t.op("Init", &SaveManager::Init); }

void SaveManager::onCreate() {
    // A later copy does not displace a live first one.
    if (!_Instance) _Instance = this;
}

int SaveManager::Activity() const { return PlayerPrefsManager::Get("CurrentLevel", 0); }
void SaveManager::Activity(int value) { PlayerPrefsManager::Set("CurrentLevel", value); }
int SaveManager::Cash() const { return PlayerPrefsManager::Get("Cash", 0); }
// With 500 stored, Cash(150) stores 650; a negative value lowers the balance.
void SaveManager::Cash(int value) {
    PlayerPrefsManager::Set("Cash", PlayerPrefsManager::Get("Cash", 0) + value);
}

}  // namespace sp
