#pragma once
#include <glm/glm.hpp>

#include "platform/core/WorldSystem.h"

namespace sp {

class World;

// The one walking input of a world. The keyboard, the gamepad, the on-screen joystick and
// run button, camera drags and scripted steering all end up here, and the character control
// and the camera rig read only this, so every way of playing moves the player the same way.
//
// Sources report whenever their events arrive; what the frame's hooks read is settled once,
// at the start of the frame, like the keys of Input.
class MotionInput : public WorldSystem {
public:
    explicit MotionInput(World& world) : world_(world) {}

    static MotionInput* of(const World& world);

    // This frame -----------------------------------------------------------------------------
    // The wish to move, relative to the camera's facing: x right, y forward, length 0..1.
    glm::vec2 move() const { return move_; }
    // Whether the player wants to run rather than walk.
    bool run() const { return run_; }
    // Degrees to orbit the camera this frame: x turns the view right, y tilts it up.
    glm::vec2 look() const { return look_; }

    // Sources ---------------------------------------------------------------------------------
    // The on-screen joystick's deflection, x right and y up, length 0..1; zero when let go.
    void setJoystick(glm::vec2 deflection);
    glm::vec2 joystick() const { return joystick_; }
    // The on-screen run switch: on, the player runs whatever the keys say.
    void setRunSwitch(bool on) { runSwitch_ = on; }
    bool runSwitch() const { return runSwitch_; }
    // Scripted steering, the way a thumb on the joystick would steer; zero lets go.
    void setSteer(glm::vec2 deflection, bool run = false);
    glm::vec2 steer() const { return steer_; }
    // A drag that orbits the camera, in window pixels (x right, y up) of a window
    // `screenHeight` pixels high; it turns the view in the next frame.
    void addLookDrag(glm::vec2 pixels, float screenHeight);

    // Tuning -------------------------------------------------------------------------------------
    // Degrees of orbit for a drag across the whole height of the window.
    float dragDegreesPerScreen = 220;
    // Degrees per second of orbit with the right stick pushed all the way.
    float stickDegreesPerSecond = 150;
    // Right-stick deflection below which the stick reads as centred.
    float stickDeadZone = 0.2f;

    // Lets go of everything held: the window lost focus, or a scene is replaced.
    void releaseAll();

    void beginFrame() override;

private:
    World& world_;
    glm::vec2 move_{0}, look_{0};
    bool run_ = false;
    glm::vec2 joystick_{0}, steer_{0};
    bool steerRun_ = false;
    bool runSwitch_ = false;
    glm::vec2 pendingLook_{0};
};

}  // namespace sp
