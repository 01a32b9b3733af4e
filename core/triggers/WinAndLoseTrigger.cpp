/*
 * Starts one of two timed event chains according to who reaches the trigger. A player's tag leads
 * through InvokeFunction to the first set of lists, a rival's tag straight to the second. Both end
 * in runChain, which fires three lists with two waits between them. Nothing here makes one chain
 * cancel the other, so the lists themselves must cope with both running.
 */
#include "core/triggers/WinAndLoseTrigger.h"

#include "core/gameplay/GameManager.h"
#include "core/triggers/SharedButton.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void WinAndLoseTrigger::describe(TypeBuilder<WinAndLoseTrigger>& t) {
    t.field("TriggerEvents", &WinAndLoseTrigger::TriggerEvents);
    t.field("MidEvent", &WinAndLoseTrigger::MidEvent);
    t.field("WaitEvent", &WinAndLoseTrigger::WaitEvent);
    t.field("TriggerEvents1", &WinAndLoseTrigger::TriggerEvents1);
    t.field("MidEvent1", &WinAndLoseTrigger::MidEvent1);
    t.field("WaitEvent1", &WinAndLoseTrigger::WaitEvent1);
    t.field("actionbtn", &WinAndLoseTrigger::actionbtn);
    t.field("eventwait", &WinAndLoseTrigger::eventwait);
    t.field("eventmidwait", &WinAndLoseTrigger::eventmidwait);
    t.field("Interacted", &WinAndLoseTrigger::Interacted);
    t.op("InvokeFunction", &WinAndLoseTrigger::InvokeFunction);
    t.routine("invokefunction", &WinAndLoseTrigger::invokefunction);
    t.routine("invokefunction2", &WinAndLoseTrigger::invokefunction2);
}

// Tags must match exactly, including case; one that is neither a rival's nor a player's starts
// nothing.
bool WinAndLoseTrigger::isRivalTag(std::string_view tag) {
    return tag == "AI1" || tag == "AI2" || tag == "Box1" || tag == "OtherCar";
}

void WinAndLoseTrigger::onFirstFrame() {
    if (GameManager* gm = GameManager::Instance.get()) actionbtn = gm->ActionButton;
}

void WinAndLoseTrigger::onTriggerEnter(Collider& other) {
    // Interacted plays no part on entry: the player's chain starts at once, without a button
    // press.
    if (isPlayerTag(other.tag()))
        InvokeFunction();
    else if (isRivalTag(other.tag()))
        startRoutine("invokefunction2", invokefunction2());
}

void WinAndLoseTrigger::onTriggerExit(Collider& other) {
    if (Interacted && isPlayerTag(other.tag())) withdrawButton(actionbtn.get());
}

void WinAndLoseTrigger::InvokeFunction() { startRoutine("invokefunction", invokefunction()); }

Routine WinAndLoseTrigger::invokefunction() { return runChain(TriggerEvents, MidEvent, WaitEvent); }

// Differs from the player's routine in its lists alone; the waits and the button are shared.
Routine WinAndLoseTrigger::invokefunction2() {
    return runChain(TriggerEvents1, MidEvent1, WaitEvent1);
}

Routine WinAndLoseTrigger::runChain(const EventList& first, const EventList& mid,
                                    const EventList& last) {
    first.fire();
    // Hidden before the first wait, so the button is not left showing while the chain runs.
    if (Button* b = actionbtn.get()) b->object().setActive(false);
    co_await wait(eventmidwait);
    mid.fire();
    // Read only now, so a change made by the mid list still counts. With eventmidwait 1 and
    // eventwait 4, the last list comes 5 seconds after the first.
    co_await wait(eventwait);
    last.fire();
}

}  // namespace sp
