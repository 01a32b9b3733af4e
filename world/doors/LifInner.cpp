/*
 * Carries the player between two stops and swaps cameras as the player enters and leaves the car.
 * A button press runs Lift_UP_Down, which takes the player along, while Fetch runs Fetch_Car,
 * which moves the car empty. Both use rideOver to pick the clip and flip the stops, and both keep
 * riding_ true for kRideSeconds. LiftOuter reads the stop flags and riding_ to tell whether the
 * car is at its doors.
 */
#include "world/doors/LifInner.h"

#include <initializer_list>

#include "core/gameplay/GameManager.h"
#include "core/triggers/SharedButton.h"
#include "platform/anim/Animation.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace sp {

void LifInner::describe(TypeBuilder<LifInner>& t) {
    t.field("LiftSystem", &LifInner::LiftSystem);
    t.field("UpState", &LifInner::UpState);
    t.field("DownState", &LifInner::DownState);
    t.field("liftouter", &LifInner::liftouter);
    t.field("liftouterTop", &LifInner::liftouterTop);
    t.field("LiftButton", &LifInner::LiftButton);
    t.field("Up", &LifInner::Up);
    t.field("Down", &LifInner::Down);
    t.field("PrimaryCamera", &LifInner::PrimaryCamera);
    t.field("LiftCamera", &LifInner::LiftCamera);
    t.field("player", &LifInner::player);
    t.op("Lift_up_down", &LifInner::Lift_up_down);
    t.routine("Lift_UP_Down", &LifInner::Lift_UP_Down);
    t.op("Fetch", &LifInner::Fetch);
    t.routine("Fetch_Car", &LifInner::Fetch_Car);
}

void LifInner::onFirstFrame() {
    riding_ = false;
    if (GameManager* gm = GameManager::Instance.get()) player = gm->ActivePlayer;
    if (Button* b = LiftButton.get()) b->onClick.addListener([this] { Lift_up_down(); }, this);
}

void LifInner::useLiftCamera(bool inside) {
    if (SceneObject* cam = LiftCamera.get()) cam->setActive(inside);
    if (SceneObject* cam = PrimaryCamera.get()) cam->setActive(!inside);
}

void LifInner::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    offerButton(LiftButton.get(), *this, [this] { Lift_up_down(); });
    useLiftCamera(true);
}

void LifInner::onTriggerExit(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    withdrawButton(LiftButton.get());
    useLiftCamera(false);
}

void LifInner::Lift_up_down() { startRoutine("Lift_UP_Down", Lift_UP_Down()); }

void LifInner::outerDoorsLive(bool live) {
    for (const Ref<LiftOuter>* doors : {&liftouter, &liftouterTop})
        if (LiftOuter* outer = doors->get())
            if (BoxCollider* zone = outer->getComponent<BoxCollider>()) zone->setEnabled(live);
}

void LifInner::rideOver() {
    Animation* ride = LiftSystem ? LiftSystem->getComponent<Animation>() : nullptr;
    if (ride) {
        if (UpState && !DownState) {
            ride->clip = Down;
            ride->play();
        } else if (!UpState && DownState) {
            ride->clip = Up;
            ride->play();
        }
    }
    // The flags flip as the ride starts, so during it they name the stop ahead, and riding_ tells
    // that the car is not there yet. With DownState true, the Up clip plays and UpState becomes
    // true at once.
    UpState = !UpState;
    DownState = !DownState;
}

void LifInner::Fetch() {
    // A call during a ride is dropped, since another rideOver would flip the stops and change the
    // clip midway.
    if (riding_) return;
    startRoutine("Fetch_Car", Fetch_Car());
}

// Leaves the outer zones switched on, unlike a ride with the player, so the doors that called can
// still notice the player walking away.
Routine LifInner::Fetch_Car() {
    riding_ = true;
    rideOver();
    co_await wait(kRideSeconds);
    riding_ = false;
}

Routine LifInner::Lift_UP_Down() {
    if (Button* b = LiftButton.get()) b->object().setActive(false);
    riding_ = true;
    rideOver();
    outerDoorsLive(false);
    // Off the lift the player goes back where it hung before the ride (the scene root for a
    // player that is a root), so whatever holds the player's characters still holds it.
    Ref<SceneObject> home;
    if (SceneObject* p = player.get()) {
        // The old parent has to be read before setParent replaces it.
        home = p->parent();
        p->setParent(LiftSystem.get());
    }
    co_await wait(kRideSeconds);
    riding_ = false;
    outerDoorsLive(true);
    // The player is looked up again because the pointer taken before the wait may no longer be
    // valid.
    if (SceneObject* p = player.get()) p->setParent(home.get());
}

}  // namespace sp
