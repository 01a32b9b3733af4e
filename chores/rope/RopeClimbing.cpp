#include "chores/rope/RopeClimbing.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"

namespace sp {

void RopeClimbing::describe(TypeBuilder<RopeClimbing>& t) {
    t.field("TriggerEvents", &RopeClimbing::TriggerEvents);
    t.field("MidEvent", &RopeClimbing::MidEvent);
    t.field("WaitEvent", &RopeClimbing::WaitEvent);
    t.field("eventwait", &RopeClimbing::eventwait).within(0, kMaxSeconds);
    t.field("eventmidwait", &RopeClimbing::eventmidwait).within(0, kMaxSeconds);
    t.field("palyer", &RopeClimbing::palyer);
    t.field("rb", &RopeClimbing::rb);
    t.op("InvokeFunction", &RopeClimbing::InvokeFunction);
    t.routine("invokefunction", &RopeClimbing::invokefunction);
}

void RopeClimbing::onFirstFrame() {
    if (SceneObject* p = palyer.get()) rb = p->getComponent<Rigidbody>();
}

void RopeClimbing::InvokeFunction() {
    startRoutine("invokefunction", invokefunction());
    if (Rigidbody* body = rb.get()) body->addForce({0, kPush, 0});
    logInfo("force is added" + std::to_string(static_cast<int>(kPush)));
}

// A wait of no time still lets the frame of the call end first, so the later lists always come
// in later frames than the one that started the chain.
Routine RopeClimbing::invokefunction() {
    TriggerEvents.fire();
    if (eventmidwait > 0)
        co_await wait(eventmidwait);
    else
        co_await nextFrame();
    MidEvent.fire();
    if (eventwait > 0)
        co_await wait(eventwait);
    else
        co_await nextFrame();
    WaitEvent.fire();
}

}  // namespace sp
