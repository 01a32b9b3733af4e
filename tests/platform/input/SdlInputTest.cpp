/*
 * Checks how SDL events are turned into calls on Input. The helpers fill in SDL_Event structures
 * by hand, so no window or device is needed; SdlInput::handle translates each one and queues the
 * result, and world.step makes it readable. Positions come out in drawable pixels with the origin
 * at the bottom left, which is why the fixture sets the viewport before any event is fed.
 */
#include "platform/input/SdlInput.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace sp::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL puts the mouse's id in `which`; the special id SDL_TOUCH_MOUSEID marks a mouse event that
// SDL made from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlTranslation : public ::testing::Test {
protected:
    World world;
    Input& in = world.addSystem<Input>();
    SdlInput sdl;
    void SetUp() override { sdl.setViewport(800, 600, 1600, 1200); }  // a 2x high-DPI window
    // Drops the result of handle, which tells whether the event was used up; tests that care about
    // it call handle themselves.
    void feed(const SDL_Event& e) { sdl.handle(e, in); }
};

TEST_F(SdlTranslation, KeyCodesMapToTheGameNames) {
    const std::pair<SDL_Keycode, const char*> table[] = {
        {SDLK_ESCAPE, "escape"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"},
        {SDLK_KP_ENTER, "enter"},
        {SDLK_a, "a"},
        {SDLK_z, "z"},
        {SDLK_0, "0"},
        {SDLK_9, "9"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_F12, "f12"},
        {SDLK_KP_7, "[7]"},
        {SDLK_KP_0, "[0]"},
        {SDLK_PAGEDOWN, "page down"},
    };
    // Goes from SDL code to key and back to a name, so both tables must agree. The two enter keys
    // stay distinct: "return" is the main one, "enter" the keypad's.
    for (auto [code, name] : table) EXPECT_EQ(keyName(SdlInput::keyFor(code)), name) << name;
    EXPECT_EQ(SdlInput::keyFor(SDLK_VOLUMEUP), kNoKey);
}

TEST_F(SdlTranslation, KeysGoThroughTheQueueAndAutoRepeatIsNoNewPress) {
    EXPECT_TRUE(sdl.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), in));
    EXPECT_FALSE(in.keyHeld("escape")) << "nothing changes until the next frame starts";
    world.step(kFrame);
    EXPECT_TRUE(in.keyPressed("escape"));
    // The last argument sets SDL's repeat flag, as for a key kept down; the key stays held without
    // a second press.
    feed(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    world.step(kFrame);
    EXPECT_TRUE(in.keyHeld("escape"));
    EXPECT_FALSE(in.keyPressed("escape"));
    feed(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    world.step(kFrame);
    EXPECT_TRUE(in.keyReleased("escape"));
    EXPECT_FALSE(in.keyHeld("escape"));
}

TEST_F(SdlTranslation, MouseIsThePointerInPixelsFromTheBottomLeft) {
    // x doubles to 20. y is flipped over the 600 rows and then doubled: (599 - 0) * 2 = 1198, so
    // the bottom row, 599, gives 0.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0));
    world.step(kFrame);
    EXPECT_TRUE(in.pointerPressed());
    // Top row of an 800x600 window, drawn at 1600x1200 pixels.
    EXPECT_EQ(in.pointerPosition(), glm::vec2(20, 1198));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 400;
    move.motion.y = 599;
    feed(move);
    feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 599));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 599));
    world.step(kFrame);
    EXPECT_TRUE(in.pointerReleased());
    EXPECT_EQ(in.pointerPosition(), glm::vec2(800, 0));
    EXPECT_TRUE(in.keyPressed("mouse 1")) << "the right button is a key, not the pointer";
}

TEST_F(SdlTranslation, TouchesBecomeFingersAndTheirMouseEchoIsIgnored) {
    feed(finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
    // SDL's mouse copy of the same touch, and its touch copy of a mouse.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 700, 500, SDL_TOUCH_MOUSEID));
    feed(finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));
    world.step(kFrame);
    // One touch means that neither copy got through; the pointer would otherwise have been
    // contested by the event at (700, 500).
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].id, 42);
    // Fractions scale straight to pixels: x is 0.25 * 1600 = 400, y is (1 - 0.25) * 1200 = 900.
    EXPECT_EQ(in.touches()[0].position, glm::vec2(400, 900));
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_EQ(in.pointerPosition(), glm::vec2(400, 900));

    feed(finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
    feed(finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
    world.step(kFrame);
    EXPECT_TRUE(in.pointerReleased());
    EXPECT_EQ(in.pointerPosition(), glm::vec2(800, 600));
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

TEST_F(SdlTranslation, ControllerButtonsAndAxesUpIsPositive) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.which = 5;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    feed(b);
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.which = 5;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    a.caxis.value = -32768;  // stick pushed fully up
    feed(a);
    a.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    a.caxis.value = 32767;
    feed(a);
    world.step(kFrame);
    ASSERT_NE(in.gamepad(0), nullptr);
    EXPECT_EQ(in.gamepad(0)->id, 5);
    EXPECT_TRUE(in.gamepadPressed(GamepadButton::DpadLeft));
    // SDL's stick y is negative when pushed up, so the sign is turned. The range is lopsided,
    // -32768 to 32767, yet both ends must read as 1: plain division by 32767 would give 1.00003
    // here.
    EXPECT_FLOAT_EQ(in.gamepadAxis(GamepadAxis::LeftY), 1.0f);
    EXPECT_FLOAT_EQ(in.gamepadAxis(GamepadAxis::RightTrigger), 1.0f);
    // D-pad left is held as well, so a y of 1 shows that it does not feed the walking axis; a
    // diagonal would read 0.707.
    EXPECT_NEAR(in.moveAxis().y, 1.0f, 1e-6);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL passes the same instance id that the button and axis events carried.
    removed.cdevice.which = 5;
    feed(removed);
    world.step(kFrame);
    EXPECT_EQ(in.gamepadCount(), 0);
}

TEST_F(SdlTranslation, LosingFocusReleasesHeldKeys) {
    feed(keyEvent(SDL_KEYDOWN, SDLK_w));
    world.step(kFrame);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up is fed; the focus event alone queues the release. The false result leaves the
    // event for other handlers.
    EXPECT_FALSE(sdl.handle(focus, in)) << "window events stay the window's too";
    world.step(kFrame);
    EXPECT_TRUE(in.keyReleased("w"));
    EXPECT_FALSE(in.keyHeld("w"));
}

}  // namespace
}  // namespace sp::test
