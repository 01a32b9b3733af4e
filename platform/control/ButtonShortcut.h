#pragma once
#include <string>

#include "platform/core/Registry.h"

namespace sp {

class Button;
class Input;

// Presses a button from the keyboard or a gamepad, so a player without a touch screen can
// take what a zone offers. It presses only while the button is shown and could be pressed by
// hand; living on the button or a child of it, it is switched off with the button.
class ButtonShortcut : public Component {
public:
    static constexpr std::string_view kTypeName = "ButtonShortcut";
    static void describe(TypeBuilder<ButtonShortcut>& t);

    // The button pressed; none: the one on this object.
    Ref<Button> button;
    // A key name as Input knows it ("e", "return"); empty: none.
    std::string key;
    // A gamepad button: "A", "B", "X", "Y", "Start", "Back", "LeftShoulder", "RightShoulder";
    // empty: none.
    std::string gamepadButton;
    // Held rather than pressed: the key (or gamepad button) going down presses the widget
    // down, its release lets it go, as a finger held on it would (a run control, a hold pad).
    bool hold = false;

    void onCreate() override;
    void onFrame() override;
    void onDisable() override;

private:
    void holdOrLetGo(const Input& in, Button* b);
    int pad_ = -1;  // the gamepad button, or -1
    bool holding_ = false;
};

}  // namespace sp
