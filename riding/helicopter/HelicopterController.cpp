#include "riding/helicopter/HelicopterController.h"

#include <cmath>
#include <cstdio>

#include "platform/control/EngineReadout.h"
#include "platform/core/GameTime.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/TextLabel.h"

namespace sp {

void HelicopterController::describe(TypeBuilder<HelicopterController>& t) {
    t.field("ControlPanel", &HelicopterController::ControlPanel);
    t.field("HelicopterModel", &HelicopterController::HelicopterModel);
    t.field("MainRotorController", &HelicopterController::MainRotorController);
    t.field("SubRotorController", &HelicopterController::SubRotorController);
    t.field("TurnForce", &HelicopterController::TurnForce);
    t.field("ForwardForce", &HelicopterController::ForwardForce);
    t.field("ForwardTiltForce", &HelicopterController::ForwardTiltForce);
    t.field("TurnTiltForce", &HelicopterController::TurnTiltForce);
    t.field("EffectiveHeight", &HelicopterController::EffectiveHeight);
    t.field("turnTiltForcePercent", &HelicopterController::turnTiltForcePercent);
    t.field("turnForcePercent", &HelicopterController::turnForcePercent);
    t.field("_engineForce", &HelicopterController::_engineForce);
    t.field("hMove", &HelicopterController::hMove);
    t.field("hTilt", &HelicopterController::hTilt);
    t.field("hTurn", &HelicopterController::hTurn);
    t.field("IsOnGround", &HelicopterController::IsOnGround);
    t.field("left", &HelicopterController::left);
    t.field("right", &HelicopterController::right);
    t.field("upward", &HelicopterController::upward);
    t.field("backwrd", &HelicopterController::backwrd);
    t.field("SpeedUp", &HelicopterController::SpeedUp);
    t.field("SpeedDown", &HelicopterController::SpeedDown);
    t.op<float>("EngineForce", &HelicopterController::EngineForce);
    t.op("SpeedUptButton_ondown", &HelicopterController::SpeedUptButton_ondown);
    t.op("SpeedUpButton_onup", &HelicopterController::SpeedUpButton_onup);
    t.op("SpeedDownButton_ondown", &HelicopterController::SpeedDownButton_ondown);
    t.op("SpeedDownButton_onup", &HelicopterController::SpeedDownButton_onup);
    t.op("leftButton_ondown", &HelicopterController::leftButton_ondown);
    t.op("leftButton_onup", &HelicopterController::leftButton_onup);
    t.op("rightButton_ondown", &HelicopterController::rightButton_ondown);
    t.op("rightButton_onup", &HelicopterController::rightButton_onup);
    t.op("upwardButton_ondown", &HelicopterController::upwardButton_ondown);
    t.op("upwardButton_onup", &HelicopterController::upwardButton_onup);
    t.op("backwrdButton_ondown", &HelicopterController::backwrdButton_ondown);
    t.op("backwrdButton_onup", &HelicopterController::backwrdButton_onup);
    t.op("LiftProcess", &HelicopterController::LiftProcess);
    t.op("MoveProcess", &HelicopterController::MoveProcess);
    t.op("MoveProcessb", &HelicopterController::MoveProcessb);
    t.op("TiltProcess", &HelicopterController::TiltProcess);
}

void HelicopterController::EngineForce(float value) {
    if (!std::isfinite(value)) return;
    if (RotorSpinner* main = MainRotorController.get()) main->setSpeed(value * kMainRotorPerUnit);
    if (RotorSpinner* tail = SubRotorController.get()) tail->setSpeed(value * kTailRotorPerUnit);
    if (EngineReadout* readout = EngineReadout::current())
        if (TextLabel* label = readout->label.get()) {
            char text[48];
            std::snprintf(text, sizeof text, "Engine value [ %d ] ", int(std::trunc(value)));
            label->text = text;
        }
    _engineForce = kEngineLift;
}

void HelicopterController::backwrdButton_onup() {
    backwrd = false;
    hMove.y = 0;
}

float HelicopterController::stepTime() const { return time().fixedDeltaTime; }

void HelicopterController::onFirstFrame() {
    if (KeyPanel* panel = ControlPanel.get())
        panel->subscribe([this](const std::vector<int>& keys) { OnKeyPressed(keys); }, this);
}

void HelicopterController::onPhysicsStep() {
    LiftProcess();
    MoveProcess();
    TiltProcess();
}

void HelicopterController::LiftProcess() {
    Rigidbody* body = HelicopterModel.get();
    if (!body || !(EffectiveHeight > 0)) return;
    const float h = clamp01(body->transform().position().y / EffectiveHeight);
    body->addRelativeForce(kWorldUp * (_engineForce * (1 - h)) * body->mass());
}

void HelicopterController::move(float sign) {
    Rigidbody* body = HelicopterModel.get();
    if (!body) return;
    const float turn = lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::abs(hMove.y)),
                            std::max(0.0f, hMove.y));
    hTurn = lerp(hTurn, sign * TurnForce * turn, stepTime() * TurnForce);
    body->addRelativeTorque({0, hTurn * body->mass(), 0});
    body->addRelativeForce(kWorldForward * std::max(0.0f, ForwardForce * hMove.y * body->mass()));
}

void HelicopterController::MoveProcess() { move(1); }

// Backing up turns the other way round, as a car's steering does in reverse.
void HelicopterController::MoveProcessb() { move(-1); }

void HelicopterController::TiltProcess() {
    Rigidbody* body = HelicopterModel.get();
    if (!body) return;
    const float dt = stepTime();
    hTilt.x = lerp(hTilt.x, hMove.x * TurnTiltForce, dt);
    hTilt.y = lerp(hTilt.y, hMove.y * ForwardTiltForce, dt);
    Transform& t = body->transform();
    const float yaw = t.localEulerAngles().y;
    t.setLocalRotation(quatFromEuler({hTilt.y, yaw, -hTilt.x}));
}

void HelicopterController::onFrame() {
    Rigidbody* body = HelicopterModel.get();
    const float mass = body ? body->mass() : 0;
    const float turnBase = turnForcePercent - std::abs(hMove.y);
    if (body && left) body->addRelativeTorque({0, turnBase * mass * -5, 0});
    if (body && right) body->addRelativeTorque({0, turnBase * mass * 5, 0});
    if (upward) hMove.y = 1;
    if (backwrd) {
        hMove.y = -1;
        MoveProcessb();
    }
    if (SpeedUp) EngineForce(_engineForce + 5);
    if (SpeedDown) {
        EngineForce(_engineForce - 5);
        if (_engineForce < 0) EngineForce(0);
    }
    MoveProcess();
}

void HelicopterController::OnKeyPressed(const std::vector<int>& keys) {
    const float dt = stepTime();
    auto decay = [dt](float v) { return v > 0 ? -dt : (v < 0 ? dt : 0.0f); };
    float dy = decay(hMove.y), dx = decay(hMove.x);
    Rigidbody* body = HelicopterModel.get();
    const float mass = body ? body->mass() : 0;
    for (const int key : keys) {
        switch (key) {
            case kSpeedUp: EngineForce(_engineForce + 0.1f); break;
            case kSpeedDown:
                EngineForce(_engineForce - 0.12f);
                if (_engineForce < 0) EngineForce(0);
                break;
            default:
                if (IsOnGround) break;
                if (key == kForward) dy = dt;
                if (key == kBack) dy = -dt;
                if (key == kLeft) dx = -dt;
                if (key == kRight) dx = dt;
                if (body && (key == kTurnLeft || key == kTurnRight)) {
                    const float sign = key == kTurnLeft ? -1.0f : 1.0f;
                    body->addRelativeTorque(
                        {0, sign * (turnForcePercent - std::abs(hMove.y)) * mass, 0});
                }
                break;
        }
    }
    // Fading back, the input stops at 0 rather than swinging a step either side of it.
    auto settle = [](float v, float d, float faded) {
        const float next = clamp(v + d, -1.0f, 1.0f);
        return d == faded && v != 0 && (next > 0) != (v > 0) ? 0.0f : next;
    };
    hMove.x = settle(hMove.x, dx, decay(hMove.x));
    hMove.y = settle(hMove.y, dy, decay(hMove.y));
}

void HelicopterController::onCollisionStart(Collision&) { IsOnGround = true; }

void HelicopterController::onCollisionEnd(Collision&) { IsOnGround = false; }

}  // namespace sp
