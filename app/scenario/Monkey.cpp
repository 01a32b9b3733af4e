/*
 * Plays at random through the input and UI systems, with one finger and one key at a time. Two
 * frame counters hold the state: above zero means the finger or key is down, and each call to
 * `act` counts them down until release. `letGo` ends whatever is still held.
 */
#include "app/scenario/Monkey.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace sp {

namespace {
// The keys the game or its menus answer to.
const char* const kKeys[] = {"escape", "left", "right", "up", "down", "space",
                             "return", "w",    "a",     "s",  "d",    "left shift"};
}  // namespace

void Monkey::act(World& world, int finger) {
    Input* in = world.system<Input>();
    UiSystem* ui = world.system<UiSystem>();
    if (!in) return;
    const glm::vec2 screen = ui ? ui->screenSize() : glm::vec2(1920, 1080);

    if (fingerFrames_ > 0) {
        // The finger lifts where it last was; on other frames it may drift by up to 40 pixels each
        // way, clamped to the screen.
        if (--fingerFrames_ == 0) {
            in->touchUp(finger, fingerAt_);
            if (ui) ui->pointer(fingerAt_, PointerPhase::Up, finger);
        } else if (rng_.value() < 0.3f) {  // a drag, as on a slider or a joystick
            fingerAt_ = glm::clamp(
                fingerAt_ + glm::vec2(rng_.range(-40.0f, 40.0f), rng_.range(-40.0f, 40.0f)),
                glm::vec2(0), screen);
            in->touchMove(finger, fingerAt_);
            if (ui) ui->pointer(fingerAt_, PointerPhase::Move, finger);
        }
    } else if (rng_.value() < 0.08f) {
        fingerAt_ = {rng_.range(0.0f, screen.x), rng_.range(0.0f, screen.y)};
        fingerFrames_ = rng_.range(1, 21);
        in->touchDown(finger, fingerAt_);
        if (ui) ui->pointer(fingerAt_, PointerPhase::Down, finger);
    }

    if (keyFrames_ > 0) {
        if (--keyFrames_ == 0) in->releaseKey(heldKey_);
    } else if (rng_.value() < 0.03f) {
        // The index relies on the range's upper bound being exclusive.
        const char* key = kKeys[rng_.range(0, int(std::size(kKeys)))];
        // Half the picks are single presses that need no release; the rest are held and counted
        // down.
        if (rng_.value() < 0.5f) {
            in->pressKey(key);
        } else {
            heldKey_ = key;
            keyFrames_ = rng_.range(5, 61);
            in->holdKey(key);
        }
    }
}

void Monkey::letGo(World& world, int finger) {
    Input* in = world.system<Input>();
    UiSystem* ui = world.system<UiSystem>();
    if (!in) return;
    if (fingerFrames_ > 0) {
        in->touchUp(finger, fingerAt_);
        if (ui) ui->pointer(fingerAt_, PointerPhase::Up, finger);
        // Zeroing the counters makes a second call do nothing and lets `act` start afresh.
        fingerFrames_ = 0;
    }
    if (keyFrames_ > 0) {
        in->releaseKey(heldKey_);
        keyFrames_ = 0;
    }
}

}  // namespace sp
