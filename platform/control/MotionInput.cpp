#include "platform/control/MotionInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace sp {

namespace {
// Shorter vectors pass unchanged, so a half push stays a half push; a NaN or infinite length
// becomes zero.
glm::vec2 clampLength(glm::vec2 v) {
    const float len = glm::length(v);
    if (!std::isfinite(len)) return glm::vec2(0);
    return len > 1.0f ? v / len : v;
}

// The right stick, with its dead zone taken out so a slight push still turns slowly.
glm::vec2 stick(const Input& in, float deadZone) {
    const glm::vec2 s(in.gamepadAxis(GamepadAxis::RightX), in.gamepadAxis(GamepadAxis::RightY));
    const float len = glm::length(s);
    if (len <= deadZone) return glm::vec2(0);
    // With a dead zone of 0.2, a deflection of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and a full push
    // still gives 1.
    return s / len * std::min(1.0f, (len - deadZone) / (1.0f - deadZone));
}
}  // namespace

MotionInput* MotionInput::of(const World& world) { return world.system<MotionInput>(); }

void MotionInput::setJoystick(glm::vec2 deflection) { joystick_ = clampLength(deflection); }

void MotionInput::setSteer(glm::vec2 deflection, bool run) {
    steer_ = clampLength(deflection);
    steerRun_ = run;
}

void MotionInput::addLookDrag(glm::vec2 pixels, float screenHeight) {
    // Written as a negated test so that a NaN height is rejected along with zero and negative
    // ones.
    if (!(screenHeight > 0) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
    pendingLook_ += pixels / screenHeight * dragDegreesPerScreen;
}

// The run switch keeps its setting, since it is a toggle and not something held.
void MotionInput::releaseAll() {
    joystick_ = steer_ = pendingLook_ = glm::vec2(0);
    steerRun_ = false;
    move_ = look_ = glm::vec2(0);
    run_ = false;
}

void MotionInput::beginFrame() {
    const Input* in = world_.system<Input>();
    glm::vec2 move = joystick_ + steer_;
    bool run = runSwitch_ || steerRun_;
    look_ = pendingLook_;
    pendingLook_ = glm::vec2(0);
    if (in) {
        move += in->moveAxis();
        run = run || in->keyHeld("left shift") || in->keyHeld("right shift") ||
              in->gamepadHeld(GamepadButton::X);
        // The mouse orbits while its right button is held, wherever it is on the window; the
        // frame the button goes down only starts the drag (the pointer may have travelled
        // a long way to where it was pressed).
        if (in->keyHeld("mouse 1") && !in->keyPressed("mouse 1")) {
            const UiSystem* ui = world_.system<UiSystem>();
            const float height = std::max(1.0f, ui ? ui->screenSize().y : 1080.0f);
            look_ += in->pointerDelta() / height * dragDegreesPerScreen;
        }
        look_ +=
            stick(*in, stickDeadZone) * stickDegreesPerSecond * world_.time().unscaledDeltaTime();
    }
    move_ = clampLength(move);
    run_ = run && glm::length(move_) > 0;
}

}  // namespace sp
