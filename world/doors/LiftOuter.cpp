/*
 * Opens the doors for an approaching player if the car is here, and otherwise offers a button that
 * calls it. CallLift starts Call_Lift, which sends the car over with Fetch and waits out the ride.
 * playerHere_, kept by the two trigger handlers, tells that routine whether anyone is still
 * waiting.
 */
#include "world/doors/LiftOuter.h"

#include "core/gameplay/GameManager.h"
#include "core/triggers/SharedButton.h"
#include "platform/anim/Animation.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "world/doors/LifInner.h"

namespace sp {

void LiftOuter::describe(TypeBuilder<LiftOuter>& t) {
    t.field("LiftSystem", &LiftOuter::LiftSystem);
    t.field("liftinner", &LiftOuter::liftinner);
    t.field("CallButton", &LiftOuter::CallButton);
    t.field("atTop", &LiftOuter::atTop);
    t.op("CallLift", &LiftOuter::CallLift);
    t.routine("Call_Lift", &LiftOuter::Call_Lift);
}

void LiftOuter::onFirstFrame() {
    if (!CallButton)
        if (GameManager* gm = GameManager::Instance.get()) CallButton = gm->DoorButton;
}

void LiftOuter::fadeTo(const char* clip) {
    if (SceneObject* lift = LiftSystem.get())
        if (Animation* a = lift->getComponent<Animation>()) a->crossFade(clip);
}

bool LiftOuter::carHere() const {
    const LifInner* car = liftinner.get();
    if (!car) return true;
    // The stop alone is not enough, because the car's flags already name its destination during a
    // ride.
    return (atTop ? car->UpState : car->DownState) && !car->riding();
}

void LiftOuter::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    playerHere_ = true;
    // carHere is true when no car is linked, so the else branch can use liftinner without a null
    // check.
    if (carHere())
        fadeTo("Door_Open");
    else if (!liftinner->riding())
        offerButton(CallButton.get(), *this, [this] { CallLift(); });
}

void LiftOuter::onTriggerExit(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    playerHere_ = false;
    fadeTo("Door_Close");
    if (!carHere()) withdrawButton(CallButton.get());
}

void LiftOuter::CallLift() { startRoutine("Call_Lift", Call_Lift()); }

Routine LiftOuter::Call_Lift() {
    withdrawButton(CallButton.get());
    LifInner* car = liftinner.get();
    if (!car || carHere() || car->riding()) co_return;
    car->Fetch();
    co_await wait(LifInner::kRideSeconds);
    // The doors stay shut if the player left the zone during the wait.
    if (playerHere_ && carHere()) fadeTo("Door_Open");
}

}  // namespace sp
