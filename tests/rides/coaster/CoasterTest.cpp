/*
 * Plays through a coaster ride in a small scene held as text, mostly by clicking its buttons,
 * moving the car and letting simulated time pass, then reads the outcome back from the components.
 * The fixture loads that scene afresh for each test, so clicks and clock changes don't carry over.
 * The ride panel answers for the views, the progress and the time scale, while the trigger on the
 * car's seat answers for the cheers and the ending when the car is moved into a marked volume.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/gameplay/GameManager.h"
#include "effects/EffectsTypes.h"
#include "effects/motion/cameraMove.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Slider.h"
#include "rides/RidesTypes.h"
#include "rides/coaster/RollerCoster.h"
#include "rides/coaster/RollerCosterTrigger.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// The park's controller with its pause panel and fade, the ride panel, the car with its
// cheers, and two marked volumes ahead of it.
const char* const kCoaster = R"(scene: Coaster
objects:
  - name: GameManager
    components:
      - type: GameManager
        fields: {PausePanel: Canvas/PausePanel, Fade: Canvas/Fade}
  - name: Canvas
    components: [{type: Canvas}, {type: RectTransform}]
    children:
      - {name: PausePanel, active: false, components: [{type: RectTransform}]}
      - {name: Fade, active: false, components: [{type: RectTransform}]}
      - {name: Start, components: [{type: RectTransform}, {type: Image}, {type: Button}]}
      - {name: Views, components: [{type: RectTransform}, {type: Image}, {type: Button}]}
      - {name: Progress, components: [{type: RectTransform}, {type: Slider, fields: {maxValue: 76}}]}
  - name: RideCamera
    components: [{type: cameraMove}]
  - {name: View0}
  - {name: View1}
  - {name: View2}
  - {name: View3}
  - name: Panel
    components:
      - type: RollerCoster
        fields:
          RollerCosterCamera: RideCamera
          cameraview: [View0, View1, View2, View3]
          cameraChangeButton: {object: Canvas/Views, type: Button}
          RollerCosterButton: {object: Canvas/Start, type: Button}
          RollercosterAnim: Car
          RollerCosterslider: {object: Canvas/Progress, type: Slider}
  - name: Car
    components:
      - {type: Animation, fields: {playAutomatically: false}}
      - {type: AudioSource, fields: {clip: sfx/whoosh, playOnAwake: true}, enabled: false}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
    children:
      # Its own source for the cheers, beside the ride's sound on the car.
      - name: Seat
        components:
          - {type: SphereCollider, fields: {isTrigger: true, radius: 0.5}}
          - {type: AudioSource, fields: {playOnAwake: false}}
          - type: RollerCosterTrigger
            fields:
              happysound: [sfx/cheer, sfx/win, sfx/coin]
              RideCompleteEvents: [{target: Done, op: SetActive, arg: true}]
  - {name: Done, active: false}
  - {name: CheerZone, tag: Sound, position: [0, 0, 10], components: [{type: BoxCollider, fields: {isTrigger: true}}]}
  - {name: EndZone, tag: RollerCoster, position: [0, 0, 20], components: [{type: BoxCollider, fields: {isTrigger: true}}]}
)";

class Coaster : public SceneText {
protected:
    Coaster() {
        // The scene text names its component types by string, so the types are registered before
        // it is loaded.
        registerEffectsTypes();
        registerWorldTypes();
        registerRidesTypes();
        load(kCoaster);
        frames(1);
        ride = get<RollerCoster>("Panel");
    }
    RollerCoster* ride = nullptr;
    // Looked up on every call, because the camera button changes which object currentview refers
    // to.
    SceneObject* view() { return get<cameraMove>("RideCamera")->currentview.get(); }
    bool logged(std::string_view line) {
        // Compares whole lines, not prefixes: the cheer zone logs "enter1" and the end zone
        // "enter", and a prefix match would take the first for the second.
        for (const LogLine& l : log().lines())
            if (l.text == line) return true;
        return false;
    }
};

// The first click already gives View1, so the ride counts from View0 and steps on before it shows
// a view. Five clicks over four views go once past the end: 1, 2, 3, 0, 1.
TEST_F(Coaster, TheCameraButtonCyclesTheFourViewsBackToTheFirst) {
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        get<Button>("Canvas/Views")->click();
        seen.push_back(view()->name());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"View1", "View2", "View3", "View0", "View1"}));
}

TEST_F(Coaster, TheStartButtonRunsTheRideAndTheProgressStopsAtTheFirstSumPast76) {
    // The scene has the car's source disabled with playOnAwake set, so the ride's sound waits for
    // the start button to enable it.
    EXPECT_FALSE(get<AudioSource>("Car")->enabled());
    get<Button>("Canvas/Start")->click();
    EXPECT_FALSE(at("Canvas/Start")->activeSelf());
    EXPECT_TRUE(get<AudioSource>("Car")->enabled());
    EXPECT_TRUE(ride->slidestart);
    seconds(10);
    EXPECT_NEAR(get<Slider>("Canvas/Progress")->value(), 10, 0.03f);
    // The end contact does not stop the count.
    moveTo("Car", {0, 0, 20});
    // With the 10 s above this makes 80 s, enough to pass 76. The count adds whole frames, so it
    // may overshoot, but by less than one frame.
    seconds(70);
    EXPECT_GE(ride->animtime, 76);
    EXPECT_LT(ride->animtime, 76 + kFrame);
    // Compared exactly below: once past 76 not even a fraction of a frame may be added.
    const float last = ride->animtime;
    frames(20);
    EXPECT_EQ(ride->animtime, last);
}

TEST_F(Coaster, TheRideKeepsTheClockAtOneButNeverUnderAStoppedPanel) {
    world.time().setTimeScale(0.5f);
    frames(1);
    EXPECT_EQ(world.time().timeScale(), 1);
    // A scale of 0 set directly is put back to 1 just like 0.5, so a stopped clock alone does not
    // count as a pause. Only the stop made through Pause() below is left alone.
    world.time().setTimeScale(0);
    frames(1);
    EXPECT_EQ(world.time().timeScale(), 1);
    get<GameManager>("GameManager")->Pause();
    frames(5);
    EXPECT_EQ(world.time().timeScale(), 0) << "a paused ride stays paused";
    get<GameManager>("GameManager")->Resume();
    frames(1);
    EXPECT_EQ(world.time().timeScale(), 1);
}

TEST_F(Coaster, ACheerZonePlaysACheerAndTheEndZoneFadesAndCompletesASecondLater) {
    // Moving the car carries its child Seat along, and the seat holds the trigger collider and the
    // script that reacts to the zone's tag.
    moveTo("Car", {0, 0, 10});
    EXPECT_TRUE(logged("enter1"));
    EXPECT_FALSE(logged("enter"));
    EXPECT_TRUE(get<AudioSource>("Car/Seat")->isPlaying());

    moveTo("Car", {0, 0, 20});
    EXPECT_TRUE(logged("enter"));
    EXPECT_TRUE(at("Canvas/Fade")->activeSelf());
    // 0.9 s and then 0.2 s more bracket the one-second delay: the completion list must not have
    // run at 0.9 s and must have run by 1.1 s.
    seconds(0.9f);
    EXPECT_FALSE(at("Done")->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(at("Done")->activeSelf());
}

TEST_F(Coaster, EveryCheerCanBeHeardTheLastOneToo) {
    RollerCosterTrigger* seat = get<RollerCosterTrigger>("Car/Seat");
    // A fixed seed makes the draws repeat from run to run. With three equally likely clips, 60
    // draws would miss a given one with a chance of (2/3)^60, so a missing name means that the
    // choice cannot reach it.
    Random::shared().seed(7);
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) {
        seat->SoundPlay();
        heard.insert(get<AudioSource>("Car/Seat")->clip()->name);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"sfx/cheer", "sfx/win", "sfx/coin"}));
}

}  // namespace
}  // namespace sp::test
