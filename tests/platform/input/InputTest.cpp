/*
 * Drives Input frame by frame and checks what game code reads from it. Tests inject key, pointer,
 * touch and gamepad events between frames; they wait in a queue until world.step starts the next
 * frame, and the held, pressed and released answers then stand for that whole frame. A release
 * that would hide a press of the same batch is put off to the following frame, together with what
 * is queued behind it. Expectations therefore depend on the order of injections and the number of
 * steps between them.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/support/Probe.h"

namespace sp::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Members are built in the order they are declared, so the world must come before the Input
// reference taken from it.
class InputFrames : public ::testing::Test {
protected:
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    Input& in = world.addSystem<Input>();

    // "HPR" letters for held, pressed, released of one key after a frame.
    std::string keyState(const char* key) const {
        std::string s;
        if (in.keyHeld(key)) s += 'H';
        if (in.keyPressed(key)) s += 'P';
        if (in.keyReleased(key)) s += 'R';
        return s;
    }
    std::string pointerState() const {
        std::string s;
        if (in.pointerHeld()) s += 'H';
        if (in.pointerPressed()) s += 'P';
        if (in.pointerReleased()) s += 'R';
        return s;
    }
};

// Components have no reference to the fixture, so the free function input() has to lead to the
// Input that was added to the world.
TEST_F(InputFrames, InstalledInputIsWhatComponentsReach) { EXPECT_EQ(&input(), &in); }

// Each case: what is injected before each frame, and what the key reads during that frame.
struct KeyCase {
    const char* name;
    // One entry per frame, run just before that frame's step; it must be as long as the list of
    // expected readings, since whole vectors are compared.
    std::vector<std::function<void(Input&)>> before;
    std::vector<std::string> seen;
};

TEST_F(InputFrames, KeyEdgesAcrossFrames) {
    auto hold = [](Input& i) { i.holdKey("space"); };
    auto release = [](Input& i) { i.releaseKey("space"); };
    // pressKey queues a down and an up, while holdKey queues the down alone and the key stays held
    // until it is released.
    auto tap = [](Input& i) { i.pressKey("space"); };
    auto none = [](Input&) {};
    const std::vector<KeyCase> cases = {
        {"hold, keep, release", {hold, none, release, none}, {"HP", "H", "R", ""}},
        {"a tap is held for one frame, then released", {tap, none, none}, {"HP", "R", ""}},
        {"down and up in one batch act as a tap",
         {[](Input& i) {
              // If both took effect in one frame the key would never read as held; the up waits,
              // giving "HP" and then "R".
              i.holdKey("space");
              i.releaseKey("space");
          },
          none, none},
         {"HP", "R", ""}},
        {"repeated downs are one press", {hold, hold, none}, {"HP", "H", "H"}},
        {"release of a key not held is nothing", {release, none}, {"", ""}},
        {"two taps in one batch both show",
         {[](Input& i) {
              // The queue is down, up, down, up. Frame 1 takes the first down and stops at its up;
              // frame 2 takes that up and the second down, so all three letters show; frame 3
              // takes the last up.
              i.pressKey("space");
              i.pressKey("space");
          },
          none, none},
         {"HP", "HPR", "R"}},
    };
    for (const KeyCase& c : cases) {
        // A new world for each case keeps a key left held by one, as in "repeated downs", out of
        // the next.
        World w;
        Input& i = w.addSystem<Input>();
        std::vector<std::string> seen;
        for (auto& f : c.before) {
            f(i);
            w.step(kFrame);
            std::string s;
            // Spelled out here because keyState reads the fixture's Input, not the one made for
            // this case.
            if (i.keyHeld("space")) s += 'H';
            if (i.keyPressed("space")) s += 'P';
            if (i.keyReleased("space")) s += 'R';
            seen.push_back(s);
        }
        EXPECT_EQ(seen, c.seen) << c.name;
    }
}

TEST_F(InputFrames, HooksSeeAPressInExactlyOneFrameAndAPressMadeInAHookTheNextFrame) {
    SceneObject* root = world.createDetached("root");
    Probe* first = addProbe(*root, j, "p");
    // The first-frame hook runs ahead of the frame hook in the same frame, and both must see the
    // press.
    first->onFirstFrameDo = [&](Probe&) {
        j.add("first " + std::to_string(input().keyPressed("escape")));
    };
    first->onFrameDo = [&](Probe&) {
        j.add("frame " + std::to_string(input().keyPressed("escape")) +
              std::to_string(input().keyHeld("escape")));
        // Injected while frame 2 is running, so it is queued like any other event and reads as
        // pressed in frame 3.
        if (world.time().frameCount() == 2) input().holdKey("return");
        if (world.time().frameCount() == 3)
            j.add("return " + std::to_string(input().keyPressed("return")));
    };
    world.attach(*root);
    in.pressKey("escape");
    // Drops what attaching the object wrote, so that the journal starts with the first step.
    j.lines.clear();
    world.step(kFrame);
    world.step(kFrame);
    world.step(kFrame);
    // Removes the lines that start with the probe's own name, leaving those added by the two
    // lambdas above.
    std::erase_if(j.lines, [](const std::string& l) { return l.starts_with("p."); });
    EXPECT_EQ(j.lines, (std::vector<std::string>{"first 1", "frame 11", "frame 00", "frame 00",
                                                 "return 1"}));
    world.step(kFrame);
    EXPECT_TRUE(in.keyHeld("return"));
    EXPECT_FALSE(in.keyPressed("return"));
}

TEST_F(InputFrames, KeyNames) {
    log().clear();
    EXPECT_TRUE(in.holdKey("A"));
    // Key names may contain a space and must match in full, while letter case does not matter: "A"
    // here is read back as "a" below.
    EXPECT_TRUE(in.holdKey("left shift"));
    EXPECT_FALSE(in.holdKey("leftshift"));
    EXPECT_TRUE(log().contains("unknown key name \"leftshift\"", LogLevel::Error));
    world.step(kFrame);
    EXPECT_TRUE(in.keyHeld("a"));
    EXPECT_TRUE(in.keyHeld("left shift"));
    EXPECT_TRUE(in.anyKeyHeld());
    EXPECT_FALSE(in.keyHeld("b"));
    // Asked twice on purpose: an unknown name reads as not held each time, but may add only one
    // line to the log.
    EXPECT_FALSE(in.keyHeld("no such key"));
    EXPECT_FALSE(in.keyHeld("no such key"));
    std::size_t reports = 0;
    for (const LogLine& l : log().lines())
        reports += l.text.find("no such key") != std::string::npos;
    EXPECT_EQ(reports, 1u) << "an unknown name is reported once, not every frame";
}

TEST_F(InputFrames, PointerEdgesAndPosition) {
    in.pointerDown({10, 20});
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "HP");
    EXPECT_EQ(in.pointerPosition(), glm::vec2(10, 20));
    in.pointerMove({15, 18});
    // Two moves in one batch: the position is that of the last, and the delta spans the whole
    // frame, (30, 25) - (10, 20) = (20, 5).
    in.pointerMove({30, 25});
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "H");
    EXPECT_EQ(in.pointerPosition(), glm::vec2(30, 25));
    EXPECT_EQ(in.pointerDelta(), glm::vec2(20, 5));
    in.pointerUp({31, 26});
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "R");
    EXPECT_EQ(in.pointerPosition(), glm::vec2(31, 26));
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "");
    EXPECT_EQ(in.pointerDelta(), glm::vec2(0));

    // A click between frames: down with its position this frame, up (and its move) the next.
    in.click({100, 50});
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "HP");
    EXPECT_EQ(in.pointerPosition(), glm::vec2(100, 50));
    // Nothing new is injected; this frame takes the up that had to wait behind the click's down.
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "R");
}

TEST_F(InputFrames, FirstTouchIsThePrimaryPointerAndAllTouchesAreKept) {
    in.touchDown(7, {100, 100});
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "HP");
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);

    in.touchDown(9, {300, 40});
    in.pointerDown({5, 5});  // a mouse press while a finger owns the pointer changes nothing
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "H");
    EXPECT_EQ(in.pointerPosition(), glm::vec2(100, 100));
    ASSERT_EQ(in.touches().size(), 2u);
    // A finger without an event of its own this frame is still listed, as Stationary.
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touches()[1].id, 9);
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::Began);

    in.touchMove(9, {310, 40});  // the second finger does not move the pointer
    in.touchMove(7, {120, 90});
    world.step(kFrame);
    EXPECT_EQ(in.pointerPosition(), glm::vec2(120, 90));
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].delta, glm::vec2(20, -10));

    in.touchUp(7, {120, 90});
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "R");
    // A lifted finger stays in the list for the frame that reports Ended and is gone in the next,
    // which moves finger 9 to index 0.
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    world.step(kFrame);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].id, 9);
    EXPECT_EQ(pointerState(), "") << "a finger already down does not take the pointer over";

    in.touchUp(9, {310, 40});
    // Finger 9 is lifted first, so no other finger is down when 11 lands and it becomes the
    // pointer.
    in.touchDown(11, {50, 60});
    world.step(kFrame);
    EXPECT_EQ(pointerState(), "HP") << "the next first finger does";
    EXPECT_EQ(in.pointerPosition(), glm::vec2(50, 60));
}

TEST_F(InputFrames, GamepadButtonsAxesAndTheWalkingAxis) {
    in.gamepadConnected(3);
    in.gamepadButton(3, GamepadButton::A, true);
    in.gamepadAxis(3, GamepadAxis::LeftX, 0.1f);  // inside the dead zone
    world.step(kFrame);
    ASSERT_EQ(in.gamepadCount(), 1);
    EXPECT_TRUE(in.gamepadPressed(GamepadButton::A));
    EXPECT_TRUE(in.gamepadHeld(GamepadButton::A));
    // The dead zone belongs to moveAxis alone; the axis itself still reads the raw 0.1.
    EXPECT_FLOAT_EQ(in.gamepadAxis(GamepadAxis::LeftX), 0.1f);
    EXPECT_EQ(in.moveAxis(), glm::vec2(0));

    in.gamepadButton(3, GamepadButton::A, false);
    in.gamepadAxis(3, GamepadAxis::LeftY, 1.0f);
    in.gamepadAxis(3, GamepadAxis::LeftX, 0.0f);
    world.step(kFrame);
    EXPECT_TRUE(in.gamepadReleased(GamepadButton::A));
    EXPECT_FALSE(in.gamepadHeld(GamepadButton::A));
    EXPECT_NEAR(in.moveAxis().y, 1.0f, 1e-6);

    // Centres the stick so that only the keys feed the walking axis: "d" and "up" sum to (1, 1),
    // which is scaled to length 1.
    in.gamepadAxis(3, GamepadAxis::LeftY, 0.0f);
    in.holdKey("d");
    in.holdKey("up");
    world.step(kFrame);
    EXPECT_NEAR(in.moveAxis().x, 0.70710678f, 1e-5) << "diagonals are not faster";
    EXPECT_NEAR(in.moveAxis().y, 0.70710678f, 1e-5);
    in.holdKey("a");  // left and right cancel
    world.step(kFrame);
    EXPECT_EQ(in.moveAxis(), glm::vec2(0, 1));

    in.gamepadDisconnected(3);
    world.step(kFrame);
    EXPECT_EQ(in.gamepadCount(), 0);
    EXPECT_EQ(in.gamepad(0), nullptr);
}

TEST_F(InputFrames, ReleaseAllLetsGoOfEverythingAfterAPressHasHadItsFrame) {
    in.holdKey("w");
    in.touchDown(1, {4, 4});
    // Pad 0 was not announced with gamepadConnected; its first button event is enough to make it
    // known.
    in.gamepadButton(0, GamepadButton::B, true);
    world.step(kFrame);
    in.holdKey("x");
    // Queued behind the press of "x", so the whole release, including that of "w", takes effect
    // one frame later.
    in.releaseAll();
    world.step(kFrame);
    EXPECT_TRUE(in.keyPressed("x"));
    EXPECT_TRUE(in.keyHeld("w")) << "the release waits behind this batch's press";
    world.step(kFrame);
    EXPECT_EQ(keyState("w"), "R");
    EXPECT_EQ(keyState("x"), "R");
    EXPECT_EQ(pointerState(), "R");
    // The finger was not lifted by the player, so its touch ends as Canceled rather than Ended.
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(in.gamepadReleased(GamepadButton::B));
    world.step(kFrame);
    EXPECT_TRUE(in.touches().empty());
    EXPECT_FALSE(in.anyKeyHeld());
}

}  // namespace
}  // namespace sp::test
