#pragma once
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace sp {

// A single door's zone: while the player stands in it, the shared action button opens or
// closes the door.
class DoorOpenClose : public Component {
public:
    static constexpr std::string_view kTypeName = "DoorOpenClose";
    static void describe(TypeBuilder<DoorOpenClose>& t);

    // Whether the door was last opened by the button.
    bool doorstate = false;
    // The shared action button, taken from the gameplay controller on the first frame.
    Ref<Button> actionbtn;
    // The object carrying the door's animator, driven by its bool "Open".
    Ref<SceneObject> Door;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The action button's click: opens a closed door, closes an open one.
    void doorcloseopen();
    // Open or close the door without changing doorstate.
    void DoorOpen();
    void DoorClose();

private:
    void setOpen(bool open);
};

}  // namespace sp
