#pragma once
#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "world/doors/LiftOuter.h"

namespace sp {

// The zone inside a lift car: while the player stands in it the lift's own camera shows the
// car and the lift button takes the player up or down, riding along for the six seconds of
// the ride with the outer doors held still.
class LifInner : public Component {
public:
    static constexpr std::string_view kTypeName = "LifInner";
    static void describe(TypeBuilder<LifInner>& t);

    // The lift; its clip animation holds the ride clips.
    Ref<SceneObject> LiftSystem;
    // Where the lift stands; always opposite to each other.
    bool UpState = false;
    bool DownState = true;
    // The outer door zone, inert during a ride.
    Ref<LiftOuter> liftouter;
    // The outer door zone at the top stop, if the lift has one; inert during a ride too.
    Ref<LiftOuter> liftouterTop;
    Ref<Button> LiftButton;
    // The rides up and down.
    std::shared_ptr<AnimationClip> Up;
    std::shared_ptr<AnimationClip> Down;
    // The normal camera and the one inside the car.
    Ref<SceneObject> PrimaryCamera;
    Ref<SceneObject> LiftCamera;
    // The player that rides along, taken from the gameplay controller on the first frame.
    Ref<SceneObject> player;

    // Seconds of scaled time the player rides parented to the lift.
    static constexpr float kRideSeconds = 6;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The lift button's click.
    void Lift_up_down();
    Routine Lift_UP_Down();
    // Called from the other stop's outer doors: the car rides there empty.
    void Fetch();
    Routine Fetch_Car();
    // A ride, with or without the player, is under way.
    bool riding() const { return riding_; }

private:
    // Plays the ride away from the stop the car is at and flips the stops.
    void rideOver();
    bool riding_ = false;
    void outerDoorsLive(bool live);
    void useLiftCamera(bool inside);
};

}  // namespace sp
