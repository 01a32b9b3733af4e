#include <gtest/gtest.h>

#include "effects/EffectsTypes.h"
#include "platform/control/EngineReadout.h"
#include "platform/control/KeyPanel.h"
#include "platform/control/RotorSpinner.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "riding/RidingTypes.h"
#include "riding/helicopter/HelicopterController.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// A helicopter standing on open ground with its two rotors, its key panel and the screen's
// engine readout. Its drag lets it settle where the lift holds it rather than bob for ever.
const char* const kHeli = R"(scene: Heli
objects:
  - name: Ground
    components: [{type: BoxCollider, fields: {size: [400, 1, 400], center: [0, -0.5, 0]}}]
  - name: Keys
    components: [{type: KeyPanel}]
  - name: Readout
    components: [{type: Text}, {type: EngineReadout, fields: {label: {object: Readout, type: Text}}}]
  - name: Heli
    position: [0, 0.01, 0]
    components:
      - {type: Rigidbody, fields: {mass: 200, drag: 0.8, angularDrag: 2}}
      - {type: BoxCollider, fields: {size: [2, 1, 4], center: [0, 0.5, 0]}}
      - type: HelicopterController
        fields:
          ControlPanel: {object: Keys, type: KeyPanel}
          HelicopterModel: {object: Heli, type: Rigidbody}
          MainRotorController: {object: Heli/MainRotor, type: RotorSpinner}
          SubRotorController: {object: Heli/TailRotor, type: RotorSpinner}
    children:
      - {name: MainRotor, position: [0, 1.2, 0], components: [{type: RotorSpinner}]}
      - {name: TailRotor, position: [0.2, 0.8, -3], components: [{type: RotorSpinner, fields: {axis: [1, 0, 0]}}]}
)";

class Helicopter : public SceneText {
protected:
    Helicopter() {
        registerEffectsTypes();
        registerWorldTypes();
        registerRidingTypes();
        load(kHeli);
        heli = get<HelicopterController>("Heli");
        body = get<Rigidbody>("Heli");
        input = world.system<Input>();
        frames(5);
    }
    float height() const { return body->transform().position().y; }
    std::string readout() { return get<Text>("Readout")->text; }
    float mainRotor() { return get<RotorSpinner>("Heli/MainRotor")->speed(); }
    float tailRotor() { return get<RotorSpinner>("Heli/TailRotor")->speed(); }
    // Off the ground and hovering: the engine set once from the keys, then a long wait.
    void takeOff() {
        input->holdKey("space");
        frames(1);
        input->releaseKey("space");
        seconds(40);
    }

    HelicopterController* heli;
    Rigidbody* body;
    Input* input;
};

TEST_F(Helicopter, HasNoLiftUntilTheEngineIsFirstSetAndThenHoversWhereLiftMeetsWeight) {
    seconds(2);
    EXPECT_LT(height(), 0.1f) << "engine off";
    EXPECT_EQ(heli->EngineForce(), 0);
    EXPECT_TRUE(heli->IsOnGround);
    takeOff();
    EXPECT_EQ(heli->EngineForce(), HelicopterController::kEngineLift);
    EXPECT_FALSE(heli->IsOnGround);
    // 13 * (1 - y / 100) = 9.81 at y = 24.5.
    EXPECT_NEAR(height(), 24.5f, 1.0f);
    EXPECT_NEAR(body->velocity().y, 0, 0.3f);

    // Above the effective height nothing holds it up: it falls freely.
    body->transform().setPosition({0, 150, 0});
    body->setVelocity(glm::vec3(0));
    seconds(0.5f);
    EXPECT_LT(body->velocity().y, -3.0f);
}

TEST_F(Helicopter, TheSpeedControlsTurnTheRotorsAndTheReadoutButNeverTheLift) {
    // Speed down first: -5 written, the rotors stop, the lift comes on all the same.
    heli->SpeedDownButton_ondown();
    frames(1);
    heli->SpeedDownButton_onup();
    EXPECT_EQ(readout(), "Engine value [ -5 ] ");
    EXPECT_EQ(mainRotor(), 0);
    EXPECT_EQ(heli->EngineForce(), 13);

    // Held from the start of a hold: 13 + 5 each frame, whatever it was.
    heli->SpeedUptButton_ondown();
    frames(3);
    EXPECT_EQ(readout(), "Engine value [ 18 ] ");
    EXPECT_EQ(mainRotor(), 1440);
    EXPECT_EQ(tailRotor(), 720);
    heli->SpeedUpButton_onup();
    heli->SpeedDownButton_ondown();
    frames(2);
    heli->SpeedDownButton_onup();
    EXPECT_EQ(readout(), "Engine value [ 8 ] ");
    EXPECT_EQ(mainRotor(), 640);
    EXPECT_EQ(tailRotor(), 320);
    seconds(40);
    EXPECT_NEAR(height(), 24.5f, 1.0f) << "the same hover whatever the engine shows";

    // Rotors never go past their top speed.
    heli->EngineForce(100);
    EXPECT_EQ(mainRotor(), RotorSpinner::kMaxSpeed);
}

TEST_F(Helicopter, MovementKeysActOnlyInTheAirAndTheInputRisesAndFadesAtOneUnitASecond) {
    input->holdKey("w");
    seconds(1);
    EXPECT_EQ(heli->hMove.y, 0) << "on the ground the movement keys do nothing";
    input->releaseKey("w");
    takeOff();
    input->holdKey("w");
    seconds(0.5f);
    EXPECT_NEAR(heli->hMove.y, 0.5f, 0.05f);
    seconds(1);
    EXPECT_EQ(heli->hMove.y, 1) << "held at full";
    input->releaseKey("w");
    seconds(0.5f);
    EXPECT_NEAR(heli->hMove.y, 0.5f, 0.05f);
    seconds(1);
    EXPECT_EQ(heli->hMove.y, 0);

    // The on-screen forward button fades the same way once let go; back stops at once.
    heli->upwardButton_ondown();
    frames(1);
    heli->upwardButton_onup();
    seconds(0.5f);
    EXPECT_NEAR(heli->hMove.y, 0.5f, 0.05f);
    heli->backwrdButton_ondown();
    frames(3);
    EXPECT_EQ(heli->hMove.y, -1);
    heli->backwrdButton_onup();
    EXPECT_EQ(heli->hMove.y, 0);
}

TEST_F(Helicopter, FlyingForwardTiltsItAndPushesItAhead) {
    takeOff();
    const glm::vec3 start = body->transform().position();
    heli->upwardButton_ondown();
    seconds(3);
    heli->upwardButton_onup();
    EXPECT_GT(body->transform().position().z - start.z, 5) << "ahead is +Z";
    EXPECT_NEAR(heli->hTilt.y, heli->ForwardTiltForce, 12) << "nose down toward the way it goes";
    EXPECT_LT(body->transform().forward().y, -0.05f);
}

TEST_F(Helicopter, BackingTiltsItButItsPushIsNeverBackward) {
    // Without lift or gravity only the move push acts on it.
    body->setUseGravity(false);
    body->transform().setPosition({0, 30, 0});
    body->setVelocity(glm::vec3(0));
    frames(1);
    heli->backwrdButton_ondown();
    seconds(2);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_LT(heli->hTilt.y, -5) << "the nose comes up";
    heli->backwrdButton_onup();
    heli->upwardButton_ondown();
    seconds(1);
    EXPECT_GT(glm::dot(body->velocity(), body->transform().forward()), 3);
}

TEST_F(Helicopter, TurnKeysAndButtonsYawIt) {
    takeOff();
    const float yaw = body->transform().eulerAngles().y;
    input->holdKey("e");
    seconds(1);
    input->releaseKey("e");
    const float turnedRight = deltaAngle(yaw, body->transform().eulerAngles().y);
    EXPECT_GT(turnedRight, 5);
    seconds(3);
    const float before = body->transform().eulerAngles().y;
    heli->leftButton_ondown();
    seconds(0.5f);
    heli->leftButton_onup();
    EXPECT_LT(deltaAngle(before, body->transform().eulerAngles().y), -5);
}

}  // namespace
}  // namespace sp::test
