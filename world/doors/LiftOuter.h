#pragma once
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace sp {

class LifInner;

// The zone in front of a lift's doors: they open as the player walks up and close as the
// player walks away. Its box collider is the zone; the lift car switches it off for a ride.
// The doors stand at one of the car's two stops. A car left at the other one is called here
// with the shared door button: it rides over empty and the doors open once it is here; until
// then they stay shut on the empty shaft.
class LiftOuter : public Component {
public:
    static constexpr std::string_view kTypeName = "LiftOuter";
    static void describe(TypeBuilder<LiftOuter>& t);

    // The object whose clip animation holds "Door_Open" and "Door_Close".
    Ref<SceneObject> LiftSystem;
    // The car these doors open onto; none: the doors open whatever the car does.
    Ref<LifInner> liftinner;
    // The call button: the door button of the gameplay controller, taken on the first frame.
    Ref<Button> CallButton;
    // The doors stand at the car's top stop (a deck), not at its foot.
    bool atTop = false;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The call button's click: brings the car here.
    void CallLift();
    Routine Call_Lift();

    // The car stands at these doors' stop, not riding (or none is linked).
    bool carHere() const;

private:
    void fadeTo(const char* clip);
    bool playerHere_ = false;
};

}  // namespace sp
