/*
 * Turns a key or gamepad button into input for a UI button. Creation resolves the gamepad name to
 * a number and logs names that are unknown; each frame then takes one of two paths. A plain
 * shortcut clicks on the frame of the press, while a hold shortcut sends pointer down and up as
 * the held state changes. Disabling ends a hold still in progress, so the widget gets its release.
 */
#include "platform/control/ButtonShortcut.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandler.h"

namespace sp {

void ButtonShortcut::describe(TypeBuilder<ButtonShortcut>& t) {
    t.field("button", &ButtonShortcut::button);
    t.field("key", &ButtonShortcut::key);
    t.field("gamepadButton", &ButtonShortcut::gamepadButton);
    t.field("hold", &ButtonShortcut::hold);
}

void ButtonShortcut::onCreate() {
    static const std::pair<const char*, GamepadButton> names[] = {
        {"A", GamepadButton::A},
        {"B", GamepadButton::B},
        {"X", GamepadButton::X},
        {"Y", GamepadButton::Y},
        {"Start", GamepadButton::Start},
        {"Back", GamepadButton::Back},
        {"LeftShoulder", GamepadButton::LeftShoulder},
        {"RightShoulder", GamepadButton::RightShoulder}};
    // The name is resolved only here, so a later change to gamepadButton has no effect, whereas
    // key is looked up again every frame. An empty or unknown name leaves -1.
    pad_ = -1;
    for (const auto& [name, b] : names)
        if (gamepadButton == name) pad_ = int(b);
    if (!gamepadButton.empty() && pad_ < 0)
        logError("ButtonShortcut of " + object().path() + ": no gamepad button called " +
                 gamepadButton);
    if (!key.empty() && keyFromName(key) == kNoKey)
        logError("ButtonShortcut of " + object().path() + ": no key called " + key);
}

void ButtonShortcut::onFrame() {
    const Input& in = input();
    if (hold) {
        holdOrLetGo(in, button ? button.get() : object().getComponent<Button>());
        return;
    }
    const bool keyed = !key.empty() && keyFromName(key) != kNoKey && in.keyPressed(key);
    const bool padded = pad_ >= 0 && in.gamepadPressed(GamepadButton(pad_));
    if (!keyed && !padded) return;
    Button* b = button ? button.get() : object().getComponent<Button>();
    if (b && b->acceptsInput()) b->click();
}

void ButtonShortcut::holdOrLetGo(const Input& in, Button* b) {
    const bool keyed = !key.empty() && keyFromName(key) != kNoKey && in.keyHeld(key);
    const bool padded = pad_ >= 0 && in.gamepadHeld(GamepadButton(pad_));
    SceneObject* target = b ? &b->object() : &object();
    const bool down = keyed || padded;
    // Key and gamepad count as one hold: pressing the second or releasing one of two sends
    // nothing.
    if (down == holding_) return;
    // A hold starts only where a finger could start one; it always gets its release.
    if (down && b && !b->acceptsInput()) return;
    // Set only after the check above, so a key held on a button that refuses input is tried again
    // each frame and takes hold once it accepts.
    holding_ = down;
    if (down)
        sendPointerDown(*target);
    else
        sendPointerUp(*target);
}

void ButtonShortcut::onDisable() {
    if (!holding_) return;
    // Cleared before sending, so a release that leads back here finds no hold and is not sent
    // twice.
    holding_ = false;
    Button* b = button ? button.get() : object().getComponent<Button>();
    sendPointerUp(b ? b->object() : object());
}

}  // namespace sp
