/*
 * Activates the child matching stored character 0 or 1 on enable; it hides nothing, and other
 * characters change nothing.
 */
#include "frontend/characters/CurrentPlayerActive.h"

#include "core/progress/PlayerPrefsManager.h"
#include "platform/core/SceneObject.h"

namespace sp {

void CurrentPlayerActive::onEnable() {
    const int character = PlayerPrefsManager::CharacterPref();
    if (character != 0 && character != 1) return;
    if (std::size_t(character) < object().childCount())
        object().child(std::size_t(character))->setActive(true);
}

}  // namespace sp
