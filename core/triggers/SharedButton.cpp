/*
 * Hands a button to one owner at a time and recognises the player's tags.
 */
#include "core/triggers/SharedButton.h"

#include "platform/core/SceneObject.h"

namespace sp {

void offerButton(Button* button, Component& owner, std::function<void()> handler) {
    if (!button) return;
    button->object().setActive(true);
    // Without this, entering a second zone before leaving the first would leave two handlers on
    // one press.
    button->onClick.removeAllListeners();
    button->onClick.addListener(std::move(handler), &owner);
}

void withdrawButton(Button* button) {
    if (!button) return;
    button->object().setActive(false);
    button->onClick.removeAllListeners();
}

bool isPlayerTag(std::string_view tag) {
    return tag == "Player" || tag == "PlayerCar" || tag == "Horse";
}

}  // namespace sp
