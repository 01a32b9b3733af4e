/*
 * Walks a player body through trigger zones, clicks the buttons these show and checks the doors,
 * the lift and the platform that answer. Zones share the buttons on the canvas: entering one shows
 * the button and binds its action, and leaving takes both back. The lift joins an inner zone that
 * rides with the car to two outer zones at the foot and the deck, which either open their doors or
 * offer to call the car. Clips run on the game clock, so the lift tests step whole rides and read
 * states between the steps.
 */
#include <gtest/gtest.h>

#include "effects/EffectsTypes.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"
#include "world/doors/DoorOpenClose.h"
#include "world/doors/ElevatorSystem.h"
#include "world/doors/LifInner.h"
#include "world/doors/NewDoorController.h"

namespace sp::test {
namespace {

// The gameplay controller with its two shared buttons, a player body that tests move about,
// and the places under test around them.
const char* const kController = R"(
  - name: GameManager
    components:
      - type: GameManager
        fields:
          Boy: Player
          ActivePlayer: Player
          ActionButton: {object: Canvas/ActionButton, type: Button}
          DoorButton: {object: Canvas/DoorButton, type: Button}
  - name: Canvas
    children:
      - {name: ActionButton, active: false, components: [{type: Button}]}
      - {name: DoorButton, active: false, components: [{type: Button}]}
      - {name: LiftButton, active: false, components: [{type: Button}]}
  - name: Player
    tag: Player
    position: [0, 0, -20]
    components:
      - {type: BoxCollider, fields: {size: [0.6, 1.8, 0.6]}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
)";

// Adds each test's places to a common controller, canvas and player. The player starts at z = -20,
// outside the zones used here, and tests return it there to leave one.
class Doors : public SceneText {
protected:
    Doors() {
        registerEffectsTypes();
        registerWorldTypes();
    }
    // The places are appended directly under the objects list, so they have to be list items with
    // the same two-space indent as the controller's. The frame lets components start before a test
    // touches them.
    void open(const std::string& places) {
        load(std::string("scene: Doors\nobjects:") + kController + places);
        frames(1);
    }
    Button& button(const char* name) { return *get<Button>(std::string("Canvas/") + name); }
    // Reads the button's own active flag, which is what the zones switch, and not whether its
    // parents are active.
    bool shown(const char* name) { return at(std::string("Canvas/") + name)->activeSelf(); }
    bool boolOf(const char* animated, const char* param) {
        return get<Animator>(animated)->getBool(param);
    }
};

const char* const kTwoSingleDoors = R"(
  - name: OfficeDoor
    components: [{type: Animator}]
  - name: OfficeZone
    position: [0, 0, 0]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: DoorOpenClose, fields: {Door: OfficeDoor}}
  - name: GymDoor
    components: [{type: Animator}]
  - name: GymZone
    position: [10, 0, 0]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: DoorOpenClose, fields: {Door: GymDoor}}
)";

TEST_F(Doors, SingleDoorTogglesWithEachPressAndTwoPressesLeaveItClosed) {
    open(kTwoSingleDoors);
    EXPECT_FALSE(shown("ActionButton"));
    moveTo("Player", {0, 0, 0});
    ASSERT_TRUE(shown("ActionButton"));
    // Exactly one listener matters here: a second would toggle the door twice for each press and
    // leave it as it was.
    EXPECT_EQ(button("ActionButton").onClick.listenerCount(), 1u);
    button("ActionButton").click();
    EXPECT_TRUE(boolOf("OfficeDoor", "Open"));
    button("ActionButton").click();
    EXPECT_FALSE(boolOf("OfficeDoor", "Open"));
    // The two presses take doorstate from false to true and back, in step with the animator's
    // Open.
    EXPECT_FALSE(get<DoorOpenClose>("OfficeZone")->doorstate);
}

TEST_F(Doors, LeavingAZoneTakesItsListenerAwayUntilAnotherZoneBindsTheButton) {
    open(kTwoSingleDoors);
    moveTo("Player", {0, 0, 0});
    moveTo("Player", {0, 0, -20});
    EXPECT_FALSE(shown("ActionButton"));
    EXPECT_EQ(button("ActionButton").onClick.listenerCount(), 0u);
    // Something else shows the button (a zone of another kind): the office door ignores it.
    at("Canvas/ActionButton")->setActive(true);
    button("ActionButton").click();
    EXPECT_FALSE(boolOf("OfficeDoor", "Open"));

    // The shared button now has to act for the gym zone alone, since the office zone removed its
    // listener when the player left.
    moveTo("Player", {10, 0, 0});
    button("ActionButton").click();
    EXPECT_TRUE(boolOf("GymDoor", "Open"));
    EXPECT_FALSE(boolOf("OfficeDoor", "Open"));
}

TEST_F(Doors, OpenAndCloseFromEventsLeaveTheToggleStateAlone) {
    open(kTwoSingleDoors);
    auto* door = get<DoorOpenClose>("OfficeZone");
    // DoorOpen sets the animator and leaves doorstate false. The press after it still reads
    // closed, opens again and sets doorstate to true.
    door->DoorOpen();
    EXPECT_TRUE(boolOf("OfficeDoor", "Open"));
    EXPECT_FALSE(door->doorstate);
    door->doorcloseopen();  // out of step: the press repeats "open"
    EXPECT_TRUE(boolOf("OfficeDoor", "Open"));
    // The animator is closed now while doorstate still says open, so the two stay out of step
    // until a press brings them together.
    door->DoorClose();
    EXPECT_FALSE(boolOf("OfficeDoor", "Open"));
    EXPECT_TRUE(door->doorstate);
}

TEST_F(Doors, TwoSidedDoorClearsTheOtherSidesRequest) {
    open(R"(
  - name: StaffDoor
    components: [{type: Animator}]
  - name: Inside
    position: [0, 0, 2]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - type: NewDoorController
        fields:
          DoorAnimator: {object: StaffDoor, type: Animator}
          door: 0
          newDoorController: {object: Outside, type: NewDoorController}
  - name: Outside
    position: [0, 0, -2]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - type: NewDoorController
        fields:
          DoorAnimator: {object: StaffDoor, type: Animator}
          door: 1
          newDoorController: {object: Inside, type: NewDoorController}
)");
    moveTo("Player", {0, 0, 2});
    ASSERT_TRUE(shown("DoorButton"));
    button("DoorButton").click();
    EXPECT_TRUE(boolOf("StaffDoor", "DoorInside"));
    EXPECT_FALSE(boolOf("StaffDoor", "DoorOutside"));

    // The player goes straight from one zone into the other within one move, and the shared button
    // has to end up bound to the new side.
    moveTo("Player", {0, 0, -2});
    button("DoorButton").click();
    // Both sides drive one animator. Each sets its own flag and clears the other's, so the two
    // requests are not left set together.
    EXPECT_TRUE(boolOf("StaffDoor", "DoorOutside"));
    EXPECT_FALSE(boolOf("StaffDoor", "DoorInside"));
    // The action button belongs to single doors: the two-sided one never touched it.
    EXPECT_FALSE(shown("ActionButton"));
}

// A lift car that rises 10 m in 5 s, its zone and lift camera riding with it, and the outer
// door zones at the foot of the shaft and on the deck at its top (behind the car).
class Lift : public Doors {
protected:
    void SetUp() override {
        open(R"(
  - name: MainCamera
    components: [{type: Camera}]
  - name: Shaft
    children:
      - name: Car
        components: [{type: Animation, fields: {playAutomatically: false}}]
        children:
          - name: Zone
            components:
              - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
              - type: LifInner
                fields:
                  LiftSystem: Shaft/Car
                  liftouter: {object: Outer, type: LiftOuter}
                  liftouterTop: {object: TopOuter, type: LiftOuter}
                  LiftButton: {object: Canvas/LiftButton, type: Button}
                  PrimaryCamera: MainCamera
                  LiftCamera: Shaft/Car/LiftCamera
          - {name: LiftCamera, active: false, components: [{type: Camera}]}
  - name: Outer
    position: [0, 0, -2.5]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: LiftOuter, fields: {LiftSystem: Doors, liftinner: {object: Shaft/Car/Zone, type: LifInner}}}
  - name: Doors
    components: [{type: Animation, fields: {playAutomatically: false}}]
  - name: TopOuter
    position: [0, 10, 2.5]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: LiftOuter, fields: {LiftSystem: TopDoors, liftinner: {object: Shaft/Car/Zone, type: LifInner}, atTop: true}}
  - name: TopDoors
    components: [{type: Animation, fields: {playAutomatically: false}}]
)");
        // A failed load stops here, because lift() below uses its object unchecked and would crash
        // instead of reporting the failure.
        if (HasFatalFailure() || !world.find("Shaft/Car/Zone")) return;
        auto up = std::make_shared<AnimationClip>();
        up->name = "Up";
        // Component 1 is the height: 0 at 0 s and 10 at 5 s, or 2 m each second. The half-way
        // checks in the tests below depend on this rate.
        up->addKeys("", ClipProperty::Position, 1, {{0, 0}, {5, 10}});
        auto down = std::make_shared<AnimationClip>();
        down->name = "Down";
        down->addKeys("", ClipProperty::Position, 1, {{0, 10}, {5, 0}});
        // The clips are built in code and handed over after the scene's first frame, so the lift
        // may not need them before a ride starts.
        lift().Up = up;
        lift().Down = down;
        // The door tests ask only whether a clip of this name is playing. Both names therefore get
        // the same simple one-second slide along X.
        for (const char* animated : {"Doors", "TopDoors"})
            for (const char* name : {"Door_Open", "Door_Close"}) {
                auto c = std::make_shared<AnimationClip>();
                c->name = name;
                c->addKeys("", ClipProperty::Position, 0, {{0, 0}, {1, 1}});
                get<Animation>(animated)->clips.push_back(c);
            }
    }
    LifInner& lift() { return *get<LifInner>("Shaft/Car/Zone"); }
    float carHeight() { return at("Shaft/Car")->transform().position().y; }
};

TEST_F(Lift, CarriesThePlayerUpAndBackDownAndHandsThemBackToTheScene) {
    SceneObject* player = at("Player");
    // This point lies in the foot's outer zone but outside the car's, so the doors open without
    // the lift taking the player in.
    moveTo("Player", {0, 0, -2.5f});
    EXPECT_TRUE(get<Animation>("Doors")->isPlaying("Door_Open"));
    moveTo("Player", {0, 0, 0});
    EXPECT_TRUE(at("Shaft/Car/LiftCamera")->activeSelf());
    EXPECT_FALSE(at("MainCamera")->activeSelf());
    ASSERT_TRUE(shown("LiftButton"));

    button("LiftButton").click();
    EXPECT_FALSE(shown("LiftButton"));
    // As a child of the car, the player is carried by its motion. The outer zone is switched off
    // meanwhile, so the ride cannot set it off.
    EXPECT_EQ(player->parent(), at("Shaft/Car"));
    EXPECT_FALSE(get<BoxCollider>("Outer")->enabled());
    EXPECT_TRUE(lift().UpState);
    EXPECT_FALSE(lift().DownState);
    // The car arrives after 5 s but keeps the player a little longer. At 5.5 s the player is still
    // its child, and at 6.1 s no longer.
    seconds(5.5f);
    EXPECT_NEAR(carHeight(), 10, 1e-3);
    EXPECT_NEAR(player->transform().position().y, 10, 1e-3);
    EXPECT_EQ(player->parent(), at("Shaft/Car"));
    seconds(0.6f);
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_TRUE(get<BoxCollider>("Outer")->enabled());
    // Being handed back to the scene must keep the player's world position, or they would drop
    // from the deck to the foot.
    EXPECT_NEAR(player->transform().position().y, 10, 1e-3);
    // Still standing in the car: the button stays hidden until the player comes in again.
    EXPECT_FALSE(shown("LiftButton"));

    // Leaves the car at deck height, which restores the main camera and lets the next entry offer
    // the button again.
    moveTo("Player", {0, 10, -20});
    EXPECT_TRUE(at("MainCamera")->activeSelf());
    moveTo("Player", {0, 10, 0});
    ASSERT_TRUE(shown("LiftButton"));
    button("LiftButton").click();
    seconds(6.1f);
    EXPECT_NEAR(carHeight(), 0, 1e-3);
    EXPECT_NEAR(player->transform().position().y, 0, 1e-3);
    EXPECT_TRUE(lift().DownState);
    EXPECT_FALSE(lift().UpState);
}

TEST_F(Lift, PlayerHeldByAnotherObjectGoesBackThereAfterTheRide) {
    SceneObject* player = at("Player");
    // The player gets a parent before the ride, so the lift has to remember it rather than always
    // hand the player back to the scene's root. Its path in the scene changes with it.
    SceneObject* holder = world.createObject("PlayerRoot");
    player->setParent(holder);
    moveTo("PlayerRoot/Player", {0, 0, 0});
    button("LiftButton").click();
    EXPECT_EQ(player->parent(), at("Shaft/Car"));
    seconds(6.1f);
    EXPECT_EQ(player->parent(), holder);
    EXPECT_NEAR(player->transform().position().y, 10, 1e-3);
}

TEST_F(Lift, RideIsHeldByTheStoppedClock) {
    SceneObject* player = at("Player");
    moveTo("Player", {0, 0, 0});
    button("LiftButton").click();
    seconds(1);
    // One second is ridden before the stop. The ten stopped seconds count for nothing, and 5.1
    // more bring the ride to 6.1 s, past the moment of handing back.
    world.time().setTimeScale(0);
    seconds(10);
    EXPECT_EQ(player->parent(), at("Shaft/Car"));
    world.time().setTimeScale(1);
    seconds(5.1f);
    EXPECT_EQ(player->parent(), nullptr);
}

// Left at the top, the car is called back down from the foot with the door button: the doors
// stay shut on the empty shaft until it is there, and the player does not ride along.
TEST_F(Lift, CarLeftAtTheTopIsCalledDownByTheDoorButton) {
    SceneObject* player = at("Player");
    moveTo("Player", {0, 0, 0});
    button("LiftButton").click();
    seconds(6.1f);
    // The player first steps out of the car at deck height and only then goes down, so the car
    // stays at the top without a passenger.
    moveTo("Player", {0, 10, -20});
    moveTo("Player", {0, 0, -20});
    auto* doors = get<Animation>("Doors");
    // Ends whatever the doors still played, so that the checks below see only what happens from
    // here on.
    doors->stop();
    EXPECT_FALSE(shown("DoorButton"));

    moveTo("Player", {0, 0, -2.5f});
    EXPECT_FALSE(doors->isPlaying("Door_Open"));
    ASSERT_TRUE(shown("DoorButton"));
    button("DoorButton").click();
    EXPECT_FALSE(shown("DoorButton"));
    EXPECT_TRUE(lift().DownState);
    seconds(3);
    // Three seconds at 2 m each second bring the car from 10 to 4. The player waits at the foot
    // and must be neither carried nor made its child.
    EXPECT_NEAR(carHeight(), 4, 0.1);
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_NEAR(player->transform().position().y, 0, 1e-3);
    EXPECT_FALSE(doors->isPlaying("Door_Open"));
    seconds(3.1f);
    EXPECT_NEAR(carHeight(), 0, 1e-3);
    EXPECT_TRUE(doors->isPlaying("Door_Open"));

    // Here now: walking up again opens the doors, with no call offered.
    moveTo("Player", {0, 0, -20});
    moveTo("Player", {0, 0, -2.5f});
    EXPECT_TRUE(doors->isPlaying("Door_Open"));
    EXPECT_FALSE(shown("DoorButton"));
}

// Walking away from the doors before calling takes the offer back.
TEST_F(Lift, CallIsWithdrawnWhenThePlayerWalksAway) {
    // A ride up comes first, because the foot offers the call only while the car is away.
    moveTo("Player", {0, 0, 0});
    button("LiftButton").click();
    seconds(6.1f);
    moveTo("Player", {0, 0, -20});
    moveTo("Player", {0, 0, -2.5f});
    ASSERT_TRUE(shown("DoorButton"));
    moveTo("Player", {0, 0, -20});
    EXPECT_FALSE(shown("DoorButton"));
    // Still up: the offer was withdrawn without the car having been sent.
    EXPECT_TRUE(lift().UpState);
}

// The deck's doors are the foot's turned round: shut on the shaft while the car is down, the
// door button calls it up empty, and they open once it is there; both stay inert during a ride.
TEST_F(Lift, DeckDoorsCallTheCarUpAndOpenOnlyOnceItIsThere) {
    // The car starts at the foot, so the deck's zone finds it missing without any ride beforehand.
    SceneObject* player = at("Player");
    auto* top = get<Animation>("TopDoors");
    moveTo("Player", {0, 10, 2.5f});
    EXPECT_FALSE(top->isPlaying("Door_Open"));
    ASSERT_TRUE(shown("DoorButton"));
    button("DoorButton").click();
    EXPECT_FALSE(shown("DoorButton"));
    EXPECT_TRUE(lift().UpState);
    seconds(3);
    EXPECT_NEAR(carHeight(), 6, 0.1);
    EXPECT_FALSE(top->isPlaying("Door_Open"));
    EXPECT_EQ(player->parent(), nullptr);
    seconds(3.1f);
    EXPECT_NEAR(carHeight(), 10, 1e-3);
    EXPECT_TRUE(top->isPlaying("Door_Open"));
    // Here now: no call is offered any more.
    EXPECT_FALSE(shown("DoorButton"));

    moveTo("Player", {0, 10, 0});
    ASSERT_TRUE(shown("LiftButton"));
    button("LiftButton").click();
    // Both outer zones go quiet, whichever end the ride starts from, and both have to come back
    // when it is over.
    EXPECT_FALSE(get<BoxCollider>("Outer")->enabled());
    EXPECT_FALSE(get<BoxCollider>("TopOuter")->enabled());
    seconds(6.1f);
    EXPECT_NEAR(player->transform().position().y, 0, 1e-3);
    EXPECT_TRUE(get<BoxCollider>("Outer")->enabled());
    EXPECT_TRUE(get<BoxCollider>("TopOuter")->enabled());
    EXPECT_TRUE(lift().DownState);
}

TEST_F(Doors, PlatformStopsExactlyAtEachStopAndReversesAtOnce) {
    open(R"(
  - {name: Top, position: [0, 7.3, 0]}
  - {name: Bottom, position: [0, 0, 0]}
  - name: Platform
    components:
      - {type: ElevatorSystem, fields: {up_position: Top, down_position: Bottom, Go_Up: true}}
)");
    auto* platform = get<ElevatorSystem>("Platform");
    // The scene set it to true, so without this reset the platform would leave on its own as soon
    // as the scene starts.
    EXPECT_FALSE(platform->Go_Up);  // cleared on its first frame
    platform->Move_Up();
    seconds(0.5f);
    // The platform moves at 5 m/s: half a second up gives 2.5 m, and 0.2 s down takes 1 m off
    // again.
    EXPECT_NEAR(at("Platform")->transform().position().y, 2.5f, 1e-4);
    platform->Move_Down();
    // Starting one direction cancels the other, so the two flags cannot pull against each other.
    EXPECT_FALSE(platform->Go_Up);
    seconds(0.2f);
    EXPECT_NEAR(at("Platform")->transform().position().y, 1.5f, 1e-4);
    platform->Move_Up();
    // The remaining 5.8 m take 1.16 s, so two seconds leave time to show that the platform stops
    // at the top and does not run past it.
    seconds(2);
    // Arrived by the engine's vector equality: within 1e-5 m.
    EXPECT_NEAR(at("Platform")->transform().position().y, 7.3f, 1e-5);
    EXPECT_FALSE(platform->Go_Up);
    EXPECT_FALSE(platform->Go_Down);
}

}  // namespace
}  // namespace sp::test
