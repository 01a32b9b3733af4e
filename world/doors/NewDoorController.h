#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace sp {

// Which side of a two-sided door a zone stands on; the door's animator has one bool per side
// with the same name.
enum class Door : int { DoorInside = 0, DoorOutside = 1 };
template <>
struct EnumNames<Door> {
    static constexpr const char* type = "Door";
    static constexpr EnumName values[] = {{"DoorInside", 0}, {"DoorOutside", 1}};
};

// One side of a two-sided door: while the player stands on this side, the shared door button
// swings the door away from them (or back), and whatever the other side asked is cleared.
class NewDoorController : public Component {
public:
    static constexpr std::string_view kTypeName = "NewDoorController";
    static void describe(TypeBuilder<NewDoorController>& t);

    // The shared door button, taken from the gameplay controller on the first frame.
    Ref<Button> ActionBtn;
    // The door's animator, shared by both sides.
    Ref<Animator> DoorAnimator;
    // This side.
    Door door = Door::DoorInside;
    // This side's last request.
    bool status = false;
    // The other side.
    Ref<NewDoorController> newDoorController;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The door button's click.
    void OpenDoor();

    static const char* sideName(Door side);
};

}  // namespace sp
