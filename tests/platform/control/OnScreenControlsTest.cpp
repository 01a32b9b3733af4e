/*
 * Feeds touches, mouse, keys and gamepad input to a canvas of controls and checks what comes out
 * in the shared motion state and in button clicks. Touches go through the UI by pointer id, while
 * mouse, keys and pads go through the input object. Either way, motion is read after a world step,
 * because that is when the frame's input is gathered into it. What a widget does in direct answer
 * to an event, such as the plate jumping under the thumb, is checked without a step.
 */
#include "platform/control/ButtonShortcut.h"
#include "platform/control/RunButton.h"
#include "platform/control/TouchJoystick.h"
#include "platform/control/TouchLookArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "tests/platform/control/ControlFixture.h"

namespace sp::test {
namespace {

// The park's controls on a 1920x1080 canvas: the joystick's area over the bottom-left
// quarter, the look area over the right half, a run button and an action button on top.
class Controls : public ControlWorld {
protected:
    Controls() {
        registerUiTypes();
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        SceneObject* area = widget("Joystick", canvas, {0, 0}, {0.5f, 0.6f}, {0, 0});
        // Fully transparent, the image draws nothing but still gives the area something for a
        // touch to hit. The plate and knob are taken out of hit testing so that they never come
        // between the thumb and this area.
        area->addComponent<Image>()->color = glm::vec4(0);
        // Anchored to the area's bottom-left corner, which is also the canvas's, the plate has an
        // anchored position that reads directly as canvas coordinates. (300, 250) is the home it
        // must return to on release.
        SceneObject* plate = widget("Plate", area, {0, 0}, {0, 0}, {0, 0}, {300, 300}, {300, 250});
        plate->addComponent<Image>()->raycastTarget = false;
        SceneObject* knob =
            widget("Knob", plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 130});
        knob->addComponent<Image>()->raycastTarget = false;
        stick = area->addComponent<TouchJoystick>();
        stick->plate = plate->getComponent<RectTransform>();
        stick->knob = knob->getComponent<RectTransform>();

        SceneObject* look = widget("Look", canvas, {0.5f, 0}, {1, 1}, {0, 0});
        look->addComponent<Image>()->color = glm::vec4(0);
        look->addComponent<TouchLookArea>();

        // Offsets count from the bottom-right corner, so this button is centred at (1470, 200) and
        // spans x 1370 to 1570. It lies over the look area and is created after it to be on top.
        SceneObject* runObj =
            widget("Run", canvas, {1, 0}, {1, 0}, {0.5f, 0.5f}, {200, 200}, {-450, 200});
        runObj->addComponent<Image>();
        runButton = runObj->addComponent<RunButton>();

        SceneObject* act =
            widget("Action", canvas, {1, 0}, {1, 0}, {0.5f, 0.5f}, {220, 220}, {-200, 200});
        act->addComponent<Image>();
        action = act->addComponent<Button>();
        action->onClick.addListener([this] { ++actions; });
        shortcut = act->addComponent<ButtonShortcut>();
        world.step(kFrame);
    }

    // When the two anchors differ, the default zero size makes the widget fill exactly the span
    // between them; when they coincide, size is its whole width and height.
    SceneObject* widget(const std::string& name, SceneObject* parent, glm::vec2 aMin,
                        glm::vec2 aMax, glm::vec2 pivot, glm::vec2 size = {0, 0},
                        glm::vec2 pos = {0, 0}) {
        SceneObject* o = world.createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return o;
    }
    // Window points for a window of the size the UI was told.
    void down(glm::vec2 p, int id = 1) { ui.pointer(p, PointerPhase::Down, id); }
    void move(glm::vec2 p, int id = 1) { ui.pointer(p, PointerPhase::Move, id); }
    void up(glm::vec2 p, int id = 1) { ui.pointer(p, PointerPhase::Up, id); }
    glm::vec2 platePos() const { return stick->plate->anchoredPosition; }

    SceneObject* canvas;
    TouchJoystick* stick;
    RunButton* runButton;
    Button* action;
    ButtonShortcut* shortcut;
    int actions = 0;
};

TEST_F(Controls, TheJoystickAppearsUnderTheThumbAndFollowsTheDrag) {
    down({500, 300});
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(platePos(), glm::vec2(500, 300));
    move({560, 300});  // half way right
    world.step(kFrame);
    // Deflection is rescaled past the dead zone, so it starts from 0 at the zone's edge and still
    // reaches 1 at the rim. With a dead zone of 0.2, for example, half way out gives 0.3 / 0.8 =
    // 0.375.
    const float half = (0.5f - stick->deadZone) / (1 - stick->deadZone);
    EXPECT_NEAR(motion.move().x, half, 1e-4f);
    EXPECT_NEAR(motion.move().y, 0, 1e-4f);
    move({500, 900});  // far up: full deflection, the knob held at the rim
    world.step(kFrame);
    EXPECT_NEAR(motion.move().y, 1, 1e-4f);
    EXPECT_NEAR(stick->knob->anchoredPosition.y, stick->radius, 1e-3f);
    up({500, 900});
    world.step(kFrame);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(motion.move(), glm::vec2(0));
    EXPECT_EQ(platePos(), glm::vec2(300, 250));  // home again
}

TEST_F(Controls, TheJoystickWorksTheSameOnASmallerWindow) {
    ui.setScreenSize({960, 540});  // half the reference: every canvas unit is half a pixel
    down({250, 150});
    // Window pixels are divided by the canvas scale of 0.5, so (250, 150) lands on the same canvas
    // point as (500, 300) does at full size.
    EXPECT_EQ(platePos(), glm::vec2(500, 300));
    move({280, 150});  // 60 canvas units, half the knob's travel
    world.step(kFrame);
    EXPECT_NEAR(motion.move().x, (0.5f - stick->deadZone) / (1 - stick->deadZone), 1e-4f);
}

TEST_F(Controls, ASecondThumbNeitherMovesTheStickNorLosesItsOwnDrag) {
    down({400, 300}, 1);
    down({400, 250}, 2);   // a second thumb on the stick is ignored
    down({1200, 500}, 3);  // and a third lands on the look area
    // Thumb 1 goes up by 120 units, the knob's whole travel, while thumb 2 pulls down; a stick
    // that listened to both could not read full forward.
    move({400, 420}, 1);
    move({400, 100}, 2);
    move({1300, 500}, 3);
    world.step(kFrame);
    EXPECT_NEAR(motion.move().y, 1, 1e-4f);
    EXPECT_GT(motion.look().x, 0);
    // Lifting the ignored thumb must not release the stick that thumb 1 still holds, whereas
    // lifting the look thumb ends the turning.
    up({400, 100}, 2);
    up({1300, 500}, 3);
    world.step(kFrame);
    EXPECT_NEAR(motion.move().y, 1, 1e-4f);
    EXPECT_EQ(motion.look(), glm::vec2(0));
}

TEST_F(Controls, HidingTheControlsMidDragLetsGoOfTheStick) {
    down({400, 300});
    move({400, 420});
    world.step(kFrame);
    ASSERT_GT(motion.move().y, 0.9f);
    // No up event is ever sent here, so the stick has to let go because it was deactivated;
    // otherwise the character would walk on with nobody touching it.
    stick->object().setActive(false);
    world.step(kFrame);
    EXPECT_EQ(motion.move(), glm::vec2(0));
    EXPECT_FALSE(stick->held());
}

TEST_F(Controls, DraggingTheRightHalfOrTheRightMouseButtonOrbitsTheView) {
    down({1400, 500});
    move({1400 + 108, 500});
    world.step(kFrame);
    // A drag is measured against the screen's height: 108 of 1080 pixels is a tenth of it,
    // sideways as well as up and down.
    EXPECT_NEAR(motion.look().x, motion.dragDegreesPerScreen * 0.1f, 1e-3f);
    up({1508, 500});
    // The mouse: move with the right button held anywhere, even over the joystick's side. Where
    // it went before the button went down (in the same frame) turns nothing.
    input.pointerMove({300, 300});
    world.step(kFrame);
    input.pointerMove({900, 700});
    input.holdKey("mouse 1");
    world.step(kFrame);
    EXPECT_EQ(motion.look(), glm::vec2(0));
    input.pointerMove({300, 300});
    world.step(kFrame);
    // The move back to (300, 300) turns the view too, so a frame with the pointer at rest comes
    // before the measured drag of 54 pixels, which is 0.05 of the height.
    input.pointerMove({300, 300});
    world.step(kFrame);
    input.pointerMove({300, 300 - 54});
    world.step(kFrame);
    EXPECT_NEAR(motion.look().y, -motion.dragDegreesPerScreen * 0.05f, 1e-3f);
    EXPECT_EQ(motion.move(), glm::vec2(0));
}

TEST_F(Controls, TheRunButtonTogglesRunningForEveryWayOfWalking) {
    // A direction is held throughout because running is reported only while there is movement;
    // without it the switch would seem to do nothing.
    input.holdKey("w");
    world.step(kFrame);
    EXPECT_FALSE(motion.run());
    ui.pointer({1920 - 450, 200}, PointerPhase::Down, 1);
    ui.pointer({1920 - 450, 200}, PointerPhase::Up, 1);
    world.step(kFrame);
    EXPECT_TRUE(runButton->on());
    EXPECT_TRUE(motion.run());
    EXPECT_EQ(runButton->object().getComponent<Image>()->color, runButton->onColor);
    // Toggle is invoked by name, the way event lists reach it, and flips the switch the tap turned
    // on back off.
    ASSERT_TRUE(callOp(*runButton, "Toggle", Arg{}));
    world.step(kFrame);
    EXPECT_FALSE(motion.run());
    // Shift runs while held, without the switch.
    input.holdKey("left shift");
    world.step(kFrame);
    EXPECT_TRUE(motion.run());
    // Standing still is never running.
    input.releaseKey("w");
    world.step(kFrame);
    EXPECT_FALSE(motion.run());
}

TEST_F(Controls, KeysStickAndSteeringAddUpToAtMostFullDeflection) {
    input.holdKey("w");
    input.holdKey("d");
    world.step(kFrame);
    // Two keys at once would add up to a length of 1.41; limited to 1, each axis gets about 0.71.
    EXPECT_NEAR(glm::length(motion.move()), 1, 1e-4f);
    EXPECT_NEAR(motion.move().x, motion.move().y, 1e-4f);
    input.releaseKey("w");
    input.releaseKey("d");
    // Half a deflection from steering plus a full one from the pad makes 1.5, which is cut to 1.
    motion.setSteer({0, 0.5f});
    input.gamepadConnected(7);
    input.gamepadAxis(7, GamepadAxis::LeftY, 1);
    world.step(kFrame);
    EXPECT_NEAR(motion.move().y, 1, 1e-4f);
    motion.setSteer({0, 0});
    input.gamepadAxis(7, GamepadAxis::LeftY, 0);
    input.gamepadAxis(7, GamepadAxis::RightX, 1);
    world.step(kFrame);
    // A held stick turns at a rate, so its share is scaled by the frame time, unlike a drag, which
    // counts by distance.
    EXPECT_NEAR(motion.look().x, motion.stickDegreesPerSecond * kFrame, 1e-3f);
    EXPECT_EQ(motion.move(), glm::vec2(0));
}

TEST_F(Controls, AShortcutPressesItsButtonOnlyWhileItIsOffered) {
    shortcut->key = "e";
    shortcut->gamepadButton = "A";
    // The names are taken in by onCreate, so it is called by hand once they have been set.
    shortcut->onCreate();
    input.pressKey("e");
    world.step(kFrame);
    EXPECT_EQ(actions, 1);
    input.gamepadConnected(3);
    input.gamepadButton(3, GamepadButton::A, true);
    world.step(kFrame);
    EXPECT_EQ(actions, 2);
    input.gamepadButton(3, GamepadButton::A, false);
    action->interactable = false;
    input.pressKey("e");
    world.step(kFrame);
    EXPECT_EQ(actions, 2);
    action->interactable = true;
    action->object().setActive(false);  // withdrawn by the zone
    input.pressKey("e");
    // Two frames pass, so a press that was merely put off to the next frame would show up as well.
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(actions, 2);
}

TEST_F(Controls, AHoldingShortcutHoldsItsButtonDownWhileTheKeyIsHeldAndAlwaysLetsGo) {
    auto* entries = action->object().addComponent<PointerEvents>();
    int downs = 0, ups = 0;
    entries->pointerDown.addListener([&] { ++downs; });
    entries->pointerUp.addListener([&] { ++ups; });
    shortcut->key = "left shift";
    shortcut->hold = true;
    shortcut->onCreate();
    input.holdKey("left shift");
    for (int i = 0; i < 5; ++i) world.step(kFrame);
    EXPECT_EQ(downs, 1) << "one press for the whole hold";
    EXPECT_EQ(ups, 0);
    input.releaseKey("left shift");
    world.step(kFrame);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(actions, 0) << "a hold is not a click";

    action->interactable = false;  // a locked button takes no hold
    input.holdKey("left shift");
    world.step(kFrame);
    EXPECT_EQ(downs, 1);
    // The key has stayed down since the button was locked, and unlocking alone starts the hold:
    // what counts is the key being down, not a fresh press.
    action->interactable = true;
    world.step(kFrame);
    EXPECT_EQ(downs, 2);
    shortcut->setEnabled(false);  // taken away mid-hold, it still lets go
    // No step comes between, so the release must happen within setEnabled itself.
    EXPECT_EQ(ups, 2);
}

TEST_F(Controls, AShortcutNamingNoKeyOrButtonSaysSo) {
    shortcut->key = "ee";
    shortcut->gamepadButton = "Z";
    shortcut->onCreate();
    int errors = 0;
    // Each matching line adds one, and two are expected: one for the unknown key and one for the
    // unknown pad button. The object's path in the text tells the reader which shortcut to
    // correct.
    for (const LogLine& l : log().lines())
        errors += l.level == LogLevel::Error &&
                  l.text.find("ButtonShortcut of Canvas/Action") != std::string::npos;
    EXPECT_EQ(errors, 2);
    // The bad name "ee" must not be taken for "e", so pressing that key clicks nothing.
    input.pressKey("e");
    world.step(kFrame);
    EXPECT_EQ(actions, 0);
}

}  // namespace
}  // namespace sp::test
