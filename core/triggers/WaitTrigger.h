#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace sp {

// A zone that answers the player (on foot, in a car, on a horse) with a timed chain of three
// event lists, at once or once the action button is pressed; a rival tagged "AI2" gets a
// second chain of its own.
class WaitTrigger : public Component {
public:
    static constexpr std::string_view kTypeName = "WaitTrigger";
    static void describe(TypeBuilder<WaitTrigger>& t);

    // The player's chain.
    EventList TriggerEvents;
    EventList MidEvent;
    EventList WaitEvent;
    // The rival's chain.
    EventList TriggerEvents1;
    EventList MidEvent1;
    EventList WaitEvent1;
    // The shared action button; taken from the park's controller on the first frame.
    Ref<Button> actionbtn;
    // Seconds between the mid list and the last list.
    float eventwait = 0;
    // Seconds between the first list and the mid list.
    float eventmidwait = 0;
    // True: entering only offers the action button, and leaving withdraws it.
    bool Interacted = false;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void InvokeFunction();
    void InvokeFunction1();

    Routine invokefunction();
    Routine invokefunction1();

private:
    // The first list (and the action button put away), the mid list `eventmidwait` seconds
    // later, the last list a further `eventwait` seconds later, on scaled game time.
    Routine runChain(const EventList& first, const EventList& mid, const EventList& last);
};

}  // namespace sp
