#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace sp {

// A finish line: the player arriving (on foot, in a car, on a horse) runs the first chain of
// three event lists; a rival arriving ("AI1", "AI2", "Box1", "OtherCar") runs the second.
// Both chains may run, in whichever order the two arrive.
class WinAndLoseTrigger : public Component {
public:
    static constexpr std::string_view kTypeName = "WinAndLoseTrigger";
    static void describe(TypeBuilder<WinAndLoseTrigger>& t);

    // The player's chain.
    EventList TriggerEvents;
    EventList MidEvent;
    EventList WaitEvent;
    // The rivals' chain.
    EventList TriggerEvents1;
    EventList MidEvent1;
    EventList WaitEvent1;
    // The shared action button; taken from the park's controller on the first frame.
    Ref<Button> actionbtn;
    // Seconds between the mid list and the last list.
    float eventwait = 0;
    // Seconds between the first list and the mid list.
    float eventmidwait = 0;
    // True: the player leaving withdraws the action button.
    bool Interacted = false;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void InvokeFunction();

    Routine invokefunction();
    Routine invokefunction2();

    static bool isRivalTag(std::string_view tag);

private:
    // The first list (and the action button put away), the mid list `eventmidwait` seconds
    // later, the last list a further `eventwait` seconds later, on scaled game time.
    Routine runChain(const EventList& first, const EventList& mid, const EventList& last);
};

}  // namespace sp
