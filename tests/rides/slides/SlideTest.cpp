#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/gameplay/GameManager.h"
#include "effects/EffectsTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "rides/RidesTypes.h"
#include "rides/slides/PlayerSlide.h"
#include "rides/slides/SlideEnd.h"
#include "rides/slides/TubeController.h"
#include "rides/slides/WaterFlow.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// The park's controller (its controls panel a canvas group), the cutscene overlays, the
// dialogue strip, the player under its root, and a slide: the start zone with the button, the
// tube rig (inactive until seating) with the tube, its seat and seven lanes, and the end zone.
const char* const kSlide = R"(scene: Slide
objects:
  - name: GameManager
    components:
      - type: GameManager
        fields:
          Players: [PlayerRoot]
          Boy: PlayerRoot/Player
          controlsPanel: Canvas/controlsPanel
  - name: TimelineManager
    components:
      - type: TimelineManager
        fields:
          Fade: [{object: Canvas/Fade0, type: CanvasGroup}, {object: Canvas/Fade1, type: CanvasGroup}, {object: Canvas/Fade2, type: CanvasGroup}]
  - name: DialogueManager
    components:
      - {type: DialogueManager, fields: {Dialogue: {object: Canvas/Strip, type: Text}}}
  - name: Canvas
    components: [{type: Canvas}, {type: RectTransform}]
    children:
      - {name: controlsPanel, components: [{type: RectTransform}, {type: CanvasGroup}]}
      - {name: Fade0, components: [{type: RectTransform}, {type: CanvasGroup}]}
      - {name: Fade1, components: [{type: RectTransform}, {type: CanvasGroup}]}
      - {name: Fade2, components: [{type: RectTransform}, {type: CanvasGroup}]}
      - {name: Strip, components: [{type: RectTransform}, {type: Text}]}
      - {name: SlideButton, active: false, components: [{type: RectTransform}, {type: Image}, {type: Button}]}
      - name: SlideControls
        active: false
        components: [{type: RectTransform}]
        children:
          - {name: Left, components: [{type: RectTransform}, {type: Image}, {type: Button}]}
          - {name: Right, components: [{type: RectTransform}, {type: Image}, {type: Button}]}
  - name: PlayerRoot
    children:
      - name: Player
        tag: Player
        position: [0, 0, -20]
        rotation: [0, 40, 0]
        components:
          - {type: CapsuleCollider, fields: {radius: 0.3, height: 1.6}}
          - {type: Rigidbody}
  - {name: WalkCamera}
  - {name: RideCamera, active: false}
  - {name: Splash, active: false}
  - {name: Coins, active: false}
  - name: StartZone
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [3, 3, 3]}}
      - type: PlayerSlide
        fields:
          SlideButton: {object: Canvas/SlideButton, type: Button}
          splash: Splash
          Tube: Rig/Tube
          Coins: Coins
          primary: WalkCamera
          Secondary: RideCamera
          SlideControls: Canvas/SlideControls
          Dialogue: "Hold on tight!"
  - name: Rig
    active: false
    position: [40, 10, 0]
    components:
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
    children:
      - name: Tube
        components:
          - {type: Rigidbody, fields: {isKinematic: true, useGravity: false, interpolate: true}}
          - {type: SphereCollider, fields: {isTrigger: true, radius: 0.5}}
          - type: TubeController
            fields:
              _trans: [Rig/L0, Rig/L1, Rig/L2, Rig/L3, Rig/L4, Rig/L5, Rig/L6]
              LeftButton: {object: Canvas/SlideControls/Left, type: Button}
              RightButton: {object: Canvas/SlideControls/Right, type: Button}
        children:
          - {name: Seat, position: [0, 0.3, 0], rotation: [0, 180, 0]}
      - {name: L0, position: [-3, 0, 0]}
      - {name: L1, position: [-2, 0, 0]}
      - {name: L2, position: [-1, 0, 0]}
      - {name: L3, position: [0, 0, 0]}
      - {name: L4, position: [1, 0, 0]}
      - {name: L5, position: [2, 0, 0]}
      - {name: L6, position: [3, 0, 0], rotation: [0, 0, 30]}
  - name: EndZone
    position: [0, 0, -40]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [3, 3, 3]}}
      - type: SlideEnd
        fields:
          primary: WalkCamera
          Secondary: RideCamera
          SlideControls: Canvas/SlideControls
          splash: Splash
          EndSlide: [{target: Ended, op: SetActive, arg: true}]
  - {name: Ended, active: false}
)";

class Slide : public SceneText {
protected:
    Slide() {
        registerEffectsTypes();
        registerWorldTypes();
        registerRidesTypes();
        load(kSlide);
        frames(1);
        player = at("PlayerRoot/Player");
    }
    // Found once: on the ride it hangs under the tube.
    SceneObject* player = nullptr;
    void putPlayer(glm::vec3 where) {
        player->transform().setPosition(where);
        frames(1);
    }
    Button* button() { return get<Button>("Canvas/SlideButton"); }
    bool shown(std::string_view path) { return at(path)->activeSelf(); }
    Rigidbody* body(std::string_view path) { return get<Rigidbody>(path); }
    float alpha(std::string_view path) { return get<CanvasGroup>(path)->alpha; }
    void press() { button()->click(); }
    void seat() {
        putPlayer({0, 0, 0});
        press();
        seconds(0.9f);
    }
};

TEST_F(Slide, WalkingThroughTheStartZoneWithoutPressingLeavesTheButtonHiddenAndUnbound) {
    putPlayer({0, 0, 0});
    EXPECT_TRUE(shown("Canvas/SlideButton"));
    EXPECT_EQ(button()->onClick.listenerCount(), 1u);
    putPlayer({0, 0, 10});
    EXPECT_FALSE(shown("Canvas/SlideButton"));
    EXPECT_EQ(button()->onClick.listenerCount(), 0u);
    EXPECT_FALSE(shown("Rig"));
}

TEST_F(Slide, TheFirstPressSeatsThePlayerAfterTheFadeAndOnlyTheSecondLetsTheTubeGo) {
    putPlayer({0, 0, 0});
    press();
    EXPECT_FALSE(button()->interactable) << "no second press while the seat is being taken";
    EXPECT_FALSE(button()->click());
    seconds(0.5f);
    EXPECT_FALSE(shown("Rig"));
    EXPECT_TRUE(player->getComponent<Rigidbody>()->useGravity());

    seconds(0.4f);
    EXPECT_TRUE(button()->interactable);
    EXPECT_TRUE(shown("Rig"));
    EXPECT_FALSE(shown("StartZone"));
    EXPECT_FALSE(shown("WalkCamera"));
    EXPECT_TRUE(shown("RideCamera"));
    EXPECT_EQ(get<Text>("Canvas/Strip")->text.substr(0, 1), "H") << "the line starts typing";
    EXPECT_EQ(alpha("Canvas/controlsPanel"), 0);
    EXPECT_FALSE(get<CanvasGroup>("Canvas/controlsPanel")->blocksRaycasts);
    EXPECT_EQ(alpha("Canvas/Fade2"), 0);
    EXPECT_EQ(alpha("Canvas/Fade1"), 1);
    EXPECT_EQ(player->parent(), at("Rig/Tube"));
    EXPECT_NEAR(
        glm::distance(player->transform().position(), at("Rig/Tube/Seat")->transform().position()),
        0, 1e-4f);
    EXPECT_TRUE(player->getComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(player->getComponent<Rigidbody>()->useGravity());
    EXPECT_TRUE(body("Rig")->isKinematic()) << "seated, not yet away";
    frames(3);
    EXPECT_TRUE(shown("Canvas/SlideButton")) << "riding off the zone keeps the button";
    EXPECT_FALSE(shown("Canvas/SlideControls"));

    press();
    EXPECT_FALSE(body("Rig")->isKinematic());
    EXPECT_TRUE(shown("Splash"));
    EXPECT_TRUE(shown("Coins"));
    EXPECT_TRUE(shown("Canvas/SlideControls"));
    EXPECT_FALSE(shown("Canvas/SlideButton"));
}

// Steering from the middle lane: 'L'/'R' press a button, '-' lets go, 'm' passes a marker.
struct Steer {
    const char* moves;
    int lane;
};

class Steering : public Slide, public ::testing::WithParamInterface<Steer> {};

TEST_P(Steering, LanesFollowThePressesAndTheMarkers) {
    seat();
    PointerEvents* left = get<PointerEvents>("Canvas/SlideControls/Left");
    PointerEvents* right = get<PointerEvents>("Canvas/SlideControls/Right");
    TubeController* tube = get<TubeController>("Rig/Tube");
    for (const char* c = GetParam().moves; *c; ++c) {
        if (*c == 'L') left->pointerDown.fire();
        if (*c == 'R') right->pointerDown.fire();
        if (*c == '-') left->pointerUp.fire();
        if (*c == 'm') tube->Trigger_Func();
    }
    EXPECT_EQ(tube->cur_index, GetParam().lane) << GetParam().moves;
    EXPECT_EQ(tube->_target.get(), at("Rig/L" + std::to_string(GetParam().lane)));
}

INSTANTIATE_TEST_SUITE_P(Slide, Steering,
                         ::testing::Values(Steer{"L", 2}, Steer{"L-", 3}, Steer{"R", 4},
                                           Steer{"R-", 3},
                                           // held past two markers reaches the rim and stays
                                           Steer{"Lmm", 0}, Steer{"Lmmmm", 0}, Steer{"Lmm-", 1},
                                           Steer{"Rmm", 6}, Steer{"Rmmmm", 6},
                                           // let go, each marker brings it back a lane
                                           Steer{"Lmm-m", 2}, Steer{"Lmm-mm", 3},
                                           // both held: every marker steps toward the middle
                                           Steer{"LmLR", 2}, Steer{"LmmRm", 2},
                                           // a press toward the side it is on moves nothing
                                           Steer{"LmmL", 0}, Steer{"RmR", 5},
                                           // in the middle, markers never move it
                                           Steer{"mmm", 3}, Steer{"LRmm", 3}));

TEST_F(Slide, OnlyMarkersAlongTheSlideStepTheTubeAndItGlidesToItsLane) {
    seat();
    press();
    TubeController* tube = get<TubeController>("Rig/Tube");
    get<PointerEvents>("Canvas/SlideControls/Right")->pointerDown.fire();
    const glm::vec3 lane4 = at("Rig/L4")->transform().position();
    // 1 m at 10 m/s takes five steps of 0.02 s.
    frames(4);
    EXPECT_GT(glm::distance(at("Rig/Tube")->transform().position(), lane4), 0.05f);
    frames(2);
    EXPECT_NEAR(glm::distance(at("Rig/Tube")->transform().position(), lane4), 0, 1e-3f);

    auto marker = [&](const char* tag, glm::vec3 where) {
        SceneObject* m = world.createObject(std::string("Marker") + tag);
        m->setTag(tag);
        m->transform().setPosition(where);
        m->addComponent<BoxCollider>()->setTrigger(true);
        frames(2);
        world.destroyImmediate(*m);
        frames(1);
    };
    marker("Untagged", at("Rig/Tube")->transform().position());
    EXPECT_EQ(tube->cur_index, 4);
    marker("SlideMove", at("Rig/Tube")->transform().position());
    EXPECT_EQ(tube->cur_index, 5);
}

// On a screen faster than the physics the glide across the channel is drawn between the steps:
// the tube moves the same distance every frame and tilts by an evenly shrinking angle, where
// drawn only at the steps it would stand still on one frame in six. It still ends exactly on
// the lane, turned as the lane is.
TEST_F(Slide, TheTubeGlidesAcrossEvenlyOnAScreenFasterThanThePhysics) {
    seat();
    press();
    TubeController* tube = get<TubeController>("Rig/Tube");
    get<PointerEvents>("Canvas/SlideControls/Right")->pointerDown.fire();
    tube->Trigger_Func();
    tube->Trigger_Func();  // held past two markers: lane 6, 3 m out and tilted 30 degrees
    ASSERT_EQ(tube->cur_index, 6);
    const Transform& t = at("Rig/Tube")->transform();
    auto roll = [&] { return glm::degrees(glm::roll(t.localRotation())); };
    std::vector<float> across, tilt;
    float x = t.localPosition().x, r = roll();
    for (int i = 0; i < 40; ++i) {
        world.step(1.0f / 60);
        across.push_back(t.localPosition().x - x);
        tilt.push_back(roll() - r);
        x = t.localPosition().x;
        r = roll();
    }
    // 3 m at 10 m/s: the first frame runs no step and the second and the last go a part of a
    // frame's way; every frame between goes the whole 1/6 m.
    for (int i = 2; i <= 18; ++i) EXPECT_NEAR(across[i], 10.0f / 60, 1e-3f) << "frame " << i;
    // The tilt closes a fifth of its gap every step, so every frame turns it by about 0.83 of
    // the frame before (0.80 to 0.84 as frames and steps fall in and out of line).
    for (int i = 3; i < 30; ++i) {
        EXPECT_GT(tilt[i], 0) << "frame " << i;
        EXPECT_NEAR(tilt[i] / tilt[i - 1], 0.82f, 0.025f) << "frame " << i;
    }
    EXPECT_NEAR(glm::distance(t.localPosition(), at("Rig/L6")->transform().localPosition()), 0,
                1e-5f);
    world.stepFrames(150, 1.0f / 60);
    EXPECT_NEAR(roll(), 30, 1e-3f);
}

TEST_F(Slide, TheEndZoneHandsThePlayerBackToWalkingAndRunsItsListOnce) {
    seat();
    press();
    // The ride brings the player (on the tube) into the end zone.
    at("Rig")->transform().setPosition({0, 0, -40});
    body("Rig")->setKinematic(true);
    frames(2);
    EXPECT_EQ(player->parent(), at("PlayerRoot")) << "back under the park's player root";
    EXPECT_NEAR(std::abs(player->transform().rotation().w), 1, 1e-5f);
    EXPECT_FALSE(player->getComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(player->getComponent<Rigidbody>()->useGravity());
    EXPECT_EQ(alpha("Canvas/controlsPanel"), 1);
    EXPECT_TRUE(get<CanvasGroup>("Canvas/controlsPanel")->blocksRaycasts);
    EXPECT_EQ(alpha("Canvas/Fade2"), 1);
    EXPECT_TRUE(shown("WalkCamera"));
    EXPECT_FALSE(shown("RideCamera"));
    EXPECT_FALSE(shown("Canvas/SlideControls"));
    EXPECT_FALSE(shown("Splash"));
    EXPECT_TRUE(shown("Ended"));
    EXPECT_FALSE(shown("EndZone"));

    at("Ended")->setActive(false);
    at("EndZone")->setActive(true);
    putPlayer({0, 0, 0});
    putPlayer({0, 0, -40});
    EXPECT_TRUE(shown("Ended")) << "a fresh end zone runs its list again";
}

TEST_F(Slide, WaterScrollsFromItsStartingOffsetAndStartsAgainPastTen) {
    load(R"(scene: Water
objects:
  - name: Water
    components:
      - {type: MeshFilter, fields: {mesh: box}}
      - {type: MeshRenderer, fields: {materials: [water]}}
      - {type: WaterFlow, fields: {speed: 5}}
)");
    get<MeshRenderer>("Water")->material()->setTextureOffset("_MainTex", {0.3f, 9.05f});
    frames(1);
    WaterFlow* flow = get<WaterFlow>("Water");
    EXPECT_NEAR(flow->y, 9.15f, 1e-4f);
    frames(9);
    EXPECT_NEAR(flow->y, 10.05f, 1e-3f);
    frames(1);
    EXPECT_NEAR(flow->y, 0.1f, 1e-4f);
    const glm::vec2 offset = get<MeshRenderer>("Water")->material()->textureOffset("_MainTex");
    EXPECT_EQ(offset.x, 1);
    EXPECT_NEAR(offset.y, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace sp::test
