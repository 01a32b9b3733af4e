/*
 * On enable, activates Boy for stored character 0 or Girl for 1. The other prop is not hidden, and
 * any other character leaves both as they were.
 */
#include "frontend/characters/FallingGirlBoy.h"

#include "core/progress/PlayerPrefsManager.h"
#include "platform/core/SceneObject.h"

namespace sp {

void FallingGirlBoy::describe(TypeBuilder<FallingGirlBoy>& t) {
    t.field("Boy", &FallingGirlBoy::Boy);
    t.field("Girl", &FallingGirlBoy::Girl);
}

void FallingGirlBoy::onEnable() {
    const int character = PlayerPrefsManager::CharacterPref();
    SceneObject* chosen = character == 0 ? Boy.get() : character == 1 ? Girl.get() : nullptr;
    if (chosen) chosen->setActive(true);
}

}  // namespace sp
