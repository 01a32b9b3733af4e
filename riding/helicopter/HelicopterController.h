#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/control/KeyPanel.h"
#include "platform/control/RotorSpinner.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

// The helicopter's flight: a lift that fades with height, a forward push and a yaw torque on
// its body every physics step, the body tilted toward where it goes, the rotors spun and the
// engine value shown as the engine is set. Flown by six on-screen hold buttons and the keys of
// its key panel.
class HelicopterController : public Component {
public:
    static constexpr std::string_view kTypeName = "HelicopterController";
    static void describe(TypeBuilder<HelicopterController>& t);

    Ref<KeyPanel> ControlPanel;
    Ref<Rigidbody> HelicopterModel;
    Ref<RotorSpinner> MainRotorController;
    Ref<RotorSpinner> SubRotorController;
    // Yaw strength, and how quickly the yaw follows the input.
    float TurnForce = 3;
    // Forward acceleration at full forward input, per unit of mass.
    float ForwardForce = 10;
    // Pitch at full forward input, and roll at full sideways input, degrees.
    float ForwardTiltForce = 20;
    float TurnTiltForce = 30;
    // The world height at which the lift has faded to nothing.
    float EffectiveHeight = 100;
    float turnTiltForcePercent = 1.5f;
    float turnForcePercent = 1.3f;
    // The lift per unit of mass at ground level; see EngineForce.
    float _engineForce = 0;
    // Input: x sideways (-1 left .. 1 right), y forward (-1 back .. 1 forward).
    glm::vec2 hMove{0};
    // Smoothed tilt: x roll, y pitch, degrees.
    glm::vec2 hTilt{0};
    float hTurn = 0;
    // A collision is going on.
    bool IsOnGround = true;
    // On-screen buttons held.
    bool left = false, right = false, upward = false, backwrd = false;
    bool SpeedUp = false, SpeedDown = false;

    // The lift the engine gives once it has been set at all, whatever it is set to: the flight
    // is tuned around this one value, and the speed controls change only the rotors and the
    // readout.
    static constexpr float kEngineLift = 13;
    // Rotor speed, degrees a second, per unit of engine value.
    static constexpr float kMainRotorPerUnit = 80;
    static constexpr float kTailRotorPerUnit = 40;

    float EngineForce() const { return _engineForce; }
    void EngineForce(float value);

    void SpeedUptButton_ondown() { SpeedUp = true; }
    void SpeedUpButton_onup() { SpeedUp = false; }
    void SpeedDownButton_ondown() { SpeedDown = true; }
    void SpeedDownButton_onup() { SpeedDown = false; }
    void leftButton_ondown() { left = true; }
    void leftButton_onup() { left = false; }
    void rightButton_ondown() { right = true; }
    void rightButton_onup() { right = false; }
    void upwardButton_ondown() { upward = true; }
    void upwardButton_onup() { upward = false; }
    void backwrdButton_ondown() { backwrd = true; }
    void backwrdButton_onup();

    void OnKeyPressed(const std::vector<int>& keys);
    void LiftProcess();
    void MoveProcess();
    void MoveProcessb();
    void TiltProcess();

    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onCollisionStart(Collision& c) override;
    void onCollisionEnd(Collision& c) override;

private:
    // The key panel's codes.
    enum Key { kSpeedUp, kSpeedDown, kForward, kBack, kLeft, kRight, kTurnLeft, kTurnRight };
    // The yaw torque and forward push shared by both move steps; `sign` turns the yaw round.
    void move(float sign);
    float stepTime() const;
};

}  // namespace sp
