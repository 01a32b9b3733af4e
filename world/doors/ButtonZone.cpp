/*
 * Shows and hides a shared button for zones, replacing its listeners each time; a null button is
 * ignored.
 */
#include "world/doors/ButtonZone.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

namespace sp::buttonzone {

bool isPlayer(const Collider& other) { return other.object().compareTag("Player"); }

void offer(Button* button, Component& owner, std::function<void()> click) {
    if (!button) return;
    button->object().setActive(true);
    // Clearing first matters when another zone's click is still bound, or one press would run
    // both.
    button->onClick.removeAllListeners();
    button->onClick.addListener(std::move(click), &owner);
}

void withdraw(Button* button) {
    if (!button) return;
    button->object().setActive(false);
    button->onClick.removeAllListeners();
}

}  // namespace sp::buttonzone
