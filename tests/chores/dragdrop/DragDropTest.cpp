/*
 * Drives the dive slider's press and release handlers and checks what they do to the diver's
 * Rigidbody constraints and to the slider's value. A press clears the vertical freeze at once; a
 * release starts a 0.2 s delay in game time, after which the starting constraints return and the
 * slider drops to 0. The last test adds DiveDepth, which turns the slider's value into a depth for
 * the body to move toward.
 */
#include <gtest/gtest.h>

#include "chores/ChoresTypes.h"
#include "chores/dragdrop/DiveDepth.h"
#include "chores/dragdrop/DragDrop.h"
#include "effects/EffectsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// The argument is pasted in as a YAML list, so it needs its own brackets. The slider starts at
// 0.7, which makes a spring back to 0 visible.
std::string dive(const char* constraints) {
    return std::string(R"(scene: Dive
objects:
  - name: Diver
    components:
      - {type: Rigidbody, fields: {useGravity: false, constraints: )") +
           constraints + R"(}}
      - {type: CapsuleCollider}
  - name: Canvas
    components: [{type: Canvas}, {type: RectTransform}]
    children:
      - name: DiveSlider
        components:
          - {type: RectTransform}
          - {type: Slider, fields: {value: 0.7}}
          - {type: DragDrop, fields: {UnderWaterPlayer: Diver}}
)";
}

class Dive : public SceneText {
protected:
    Dive() {
        registerEffectsTypes();
        registerWorldTypes();
        registerChoresTypes();
    }
    // The one frame lets the components start before a test presses or reads them.
    void open(const char* constraints) {
        load(dive(constraints));
        frames(1);
    }
    DragDrop& drag() { return *get<DragDrop>("Canvas/DiveSlider"); }
    int constraints() { return get<Rigidbody>("Diver")->constraints(); }
    float slider() { return get<Slider>("Canvas/DiveSlider")->value(); }
    // Calls the handler directly with a default event, so neither pointer position nor hit testing
    // plays a part.
    void press() { drag().onPointerDown(PointerEvent{}); }
    void release() { drag().onPointerUp(PointerEvent{}); }
};

constexpr int kFrozen = kFreezePositionX | kFreezePositionY | kFreezeRotation;

TEST_F(Dive, HoldingFreesTheVerticalAloneAndTheReleaseRestoresItAFifthOfASecondLater) {
    open("[FreezePositionX, FreezePositionY, FreezeRotation]");
    EXPECT_EQ(drag().originalConstrains, kFrozen);
    press();
    EXPECT_EQ(constraints(), kFrozen & ~kFreezePositionY);
    release();
    // The two waits bracket the delay: at 0.18 s nothing has changed yet, at 0.22 s both the
    // freeze and the slider are back.
    seconds(0.18f);
    EXPECT_EQ(constraints(), kFrozen & ~kFreezePositionY);
    EXPECT_FLOAT_EQ(slider(), 0.7f);
    seconds(0.04f);
    EXPECT_EQ(constraints(), kFrozen);
    EXPECT_FLOAT_EQ(slider(), 0);
}

TEST_F(Dive, PressingAgainWithinTheSpringBackIsOverruledByTheFirstRelease) {
    open("[FreezePositionY, FreezeRotation]");
    press();
    release();
    seconds(0.1f);
    press();
    get<Slider>("Canvas/DiveSlider")->setValue(0.5f);
    // This is 0.22 s after the first release but only 0.12 s after the second press. The first
    // release's delay still runs out, resets the 0.5 and freezes the vertical under the held
    // press. The freeze that returns is the one from the start, not the freed state the second
    // press found.
    seconds(0.12f);
    EXPECT_FLOAT_EQ(slider(), 0);
    EXPECT_EQ(constraints(), kFreezePositionY | kFreezeRotation);
    release();
    press();
    // A press right after a release frees the vertical again at once, without waiting for the
    // delay.
    EXPECT_EQ(constraints(), kFreezeRotation);
}

TEST_F(Dive, WithoutAVerticalFreezeOnlyTheSliderSpringsBack) {
    open("[FreezeRotation]");
    press();
    // Clearing a bit that was not set changes nothing, so press and restore both leave the
    // rotation freeze as it was.
    EXPECT_EQ(constraints(), kFreezeRotation);
    release();
    seconds(0.3f);
    EXPECT_EQ(constraints(), kFreezeRotation);
    EXPECT_FLOAT_EQ(slider(), 0);
}

TEST_F(Dive, ThePausedGameHoldsTheSpringBack) {
    open("[FreezePositionY]");
    press();
    release();
    world.time().setTimeScale(0);
    // At time scale 0 these frames add no game time, so the delay is still whole when the scale
    // returns to 1 and needs its full 0.2 s from there.
    frames(100);
    EXPECT_EQ(constraints(), kFreezeNone);
    world.time().setTimeScale(1);
    seconds(0.22f);
    EXPECT_EQ(constraints(), kFreezePositionY);
}

TEST_F(Dive, ADiverWithoutABodyIsReportedAndTheSliderStillSpringsBack) {
    load(R"(scene: Dive
objects:
  - name: Diver
  - name: DiveSlider
    components:
      - {type: RectTransform}
      - {type: Slider, fields: {value: 0.4}}
      - {type: DragDrop, fields: {UnderWaterPlayer: Diver}}
)");
    // The missing body costs only the constraint changes: both handlers must still run without
    // one.
    EXPECT_TRUE(errorLogged("UnderWaterPlayer needs a Rigidbody"));
    auto* d = get<DragDrop>("DiveSlider");
    d->onPointerDown(PointerEvent{});
    d->onPointerUp(PointerEvent{});
    seconds(0.3f);
    EXPECT_FLOAT_EQ(get<Slider>("DiveSlider")->value(), 0);
}

// The slider drives the diver's depth through its value-changed list: 1 is 4 m down.
TEST_F(Dive, TheDiverSinksOnlyWhileTheSliderIsHeldAndKeepsTheDepthItReached) {
    // The value sent by the slider, not the listed arg of 0, sets the target: 0.75 of the 4 m
    // depth is 3 m. DiveDepth moves the body at 2 m/s, and only while its vertical is free.
    load(R"(scene: Dive
objects:
  - name: Diver
    position: [0, 0, 0]
    components:
      - {type: Rigidbody, fields: {isKinematic: true, constraints: [FreezePosition, FreezeRotation]}}
      - {type: CapsuleCollider}
      - {type: DiveDepth, fields: {body: {object: Diver, type: Rigidbody}, surface: 0, depth: 4, speed: 2}}
  - name: DiveSlider
    components:
      - {type: RectTransform}
      - type: Slider
        fields:
          onValueChanged: [{target: Diver, component: DiveDepth, op: SetDepth, arg: 0}]
      - {type: DragDrop, fields: {UnderWaterPlayer: Diver}}
)");
    frames(1);
    auto* d = get<DragDrop>("DiveSlider");
    auto* slider = get<Slider>("DiveSlider");
    auto depth = [&] { return -at("Diver")->transform().position().y; };
    slider->setValue(1);  // dragged without the press reaching it: frozen, nothing moves
    seconds(0.5f);
    EXPECT_FLOAT_EQ(depth(), 0);

    d->onPointerDown(PointerEvent{});
    slider->setValue(0.75f);
    seconds(1);
    EXPECT_NEAR(depth(), 2, 0.05f);  // 2 m/s toward 3 m
    seconds(1);
    EXPECT_NEAR(depth(), 3, 1e-4);  // there, and no further
    d->onPointerUp(PointerEvent{});
    seconds(0.5f);  // the slider springs back to 0: the diver stays down
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // The spring back also sends 0 as the new target, which is the surface, but the vertical
    // freeze has returned and keeps the diver from rising to it.
    EXPECT_NEAR(depth(), 3, 0.05f);
}

}  // namespace
}  // namespace sp::test
