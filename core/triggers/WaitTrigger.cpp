/*
 * Runs a timed chain of three event lists when a player or an "AI2" collider enters. With
 * Interacted set, entry puts a handler on the shared button and the press starts the chain;
 * otherwise entry starts it directly. Either way a routine built by runChain is handed to
 * startRoutine. The two chains have their own lists but share both waits and the button.
 */
#include "core/triggers/WaitTrigger.h"

#include "core/gameplay/GameManager.h"
#include "core/triggers/SharedButton.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void WaitTrigger::describe(TypeBuilder<WaitTrigger>& t) {
    t.field("TriggerEvents", &WaitTrigger::TriggerEvents);
    t.field("MidEvent", &WaitTrigger::MidEvent);
    t.field("WaitEvent", &WaitTrigger::WaitEvent);
    t.field("TriggerEvents1", &WaitTrigger::TriggerEvents1);
    t.field("MidEvent1", &WaitTrigger::MidEvent1);
    t.field("WaitEvent1", &WaitTrigger::WaitEvent1);
    t.field("actionbtn", &WaitTrigger::actionbtn);
    t.field("eventwait", &WaitTrigger::eventwait);
    t.field("eventmidwait", &WaitTrigger::eventmidwait);
    t.field("Interacted", &WaitTrigger::Interacted);
    t.op("InvokeFunction", &WaitTrigger::InvokeFunction);
    t.op("InvokeFunction1", &WaitTrigger::InvokeFunction1);
    t.routine("invokefunction", &WaitTrigger::invokefunction);
    t.routine("invokefunction1", &WaitTrigger::invokefunction1);
}

void WaitTrigger::onFirstFrame() {
    // The manager's button replaces one set through the field; with no manager the field keeps its
    // value.
    if (GameManager* gm = GameManager::Instance.get()) actionbtn = gm->ActionButton;
}

void WaitTrigger::onTriggerEnter(Collider& other) {
    if (isPlayerTag(other.tag())) {
        if (Interacted)
            offerButton(actionbtn.get(), *this, [this] { InvokeFunction(); });
        else
            InvokeFunction();
    } else if (other.tag() == "AI2") {
        if (Interacted)
            offerButton(actionbtn.get(), *this, [this] { InvokeFunction1(); });
        else
            InvokeFunction1();
    }
}

void WaitTrigger::onTriggerExit(Collider& other) {
    // Without Interacted this zone offered nothing, so it leaves the shared button to whichever
    // zone is using it.
    if (Interacted && isPlayerTag(other.tag())) withdrawButton(actionbtn.get());
}

void WaitTrigger::InvokeFunction() { startRoutine("invokefunction", invokefunction()); }
void WaitTrigger::InvokeFunction1() { startRoutine("invokefunction1", invokefunction1()); }

// Passes the component's own lists by reference, so the component has to last until the chain
// ends.
Routine WaitTrigger::invokefunction() { return runChain(TriggerEvents, MidEvent, WaitEvent); }

Routine WaitTrigger::invokefunction1() { return runChain(TriggerEvents1, MidEvent1, WaitEvent1); }

Routine WaitTrigger::runChain(const EventList& first, const EventList& mid, const EventList& last) {
    first.fire();
    if (Button* b = actionbtn.get()) b->object().setActive(false);
    co_await wait(eventmidwait);
    mid.fire();
    // The second wait starts after the mid list: with eventmidwait 2 and eventwait 3, the last
    // list fires 5 seconds after the first.
    co_await wait(eventwait);
    last.fire();
}

}  // namespace sp
