#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/platform/physics/PhysicsFixture.h"

namespace sp::test {
namespace {

using Rigidbodies = PhysicsTest;

TEST_F(Rigidbodies, FallsUnderGravityAndWritesItsPoseBack) {
    SceneObject* ball = make("Ball", {0, 10, 0});
    ball->addComponent<SphereCollider>();
    Rigidbody* rb = body(ball);
    steps(50);  // one second
    EXPECT_NEAR(ball->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
}

TEST_F(Rigidbodies, ComesToRestOnTheFloor) {
    floor();
    SceneObject* crate = make("Crate", {0, 3, 0});
    box(crate, {1, 1, 1});
    body(crate);
    steps(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, 2 kg body, 10 units along X
};

TEST_F(Rigidbodies, ForceModesScaleByMassAndStepAsDocumented) {
    const ForceCase cases[] = {
        {ForceMode::Force, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const ForceCase& c : cases) {
        SceneObject* o = make("Puck", {0, 0, 0});
        o->addComponent<SphereCollider>();
        Rigidbody* rb = body(o, false, false);
        rb->setMass(2);
        rb->addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
        steps(1);  // a force lasts one step; the others changed the velocity once
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
        world.destroyImmediate(*o);
    }
}

TEST_F(Rigidbodies, RelativeForcesAndTorquesUseTheBodysOwnAxes) {
    SceneObject* o = make("Heli", {0, 0, 0});
    // Yawed 90 degrees clockwise seen from above: its forward (+Z) is the world's +X.
    o->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    box(o, {1, 1, 1});
    Rigidbody* rb = body(o, false, false);
    rb->setAngularDrag(0);
    rb->addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    rb->addRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);  // its right is world -Z
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().z, -1, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-3f);
}

TEST_F(Rigidbodies, DragSlowsByOneOverOnePlusStepTimesDrag) {
    SceneObject* o = make("Ball", {0, 0, 0});
    o->addComponent<SphereCollider>();
    Rigidbody* rb = body(o, false, false);
    rb->setDrag(5);
    rb->setVelocity({4, 0, 0});
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 4 / (1 + kStep * 5), 1e-4f);
}

TEST_F(Rigidbodies, VerticalFreezeBitHoldsReleasesAndHoldsAgain) {
    SceneObject* diver = make("Diver", {0, 5, 0});
    box(diver, {1, 1, 1});
    Rigidbody* rb = body(diver);
    const int original = kFreezePositionY | kFreezeRotation;
    rb->setConstraints(original);
    steps(25);
    EXPECT_FLOAT_EQ(diver->transform().position().y, 5);

    rb->setConstraints(rb->constraints() & ~4);  // the drag-and-drop slider is pressed
    EXPECT_EQ(rb->constraints(), kFreezeRotation);
    steps(25);
    const float released = diver->transform().position().y;
    EXPECT_LT(released, 4.5f);

    rb->setConstraints(original);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0);
    steps(25);
    EXPECT_FLOAT_EQ(diver->transform().position().y, released);
}

TEST_F(Rigidbodies, FrictionOfTheFloorAndTheBodyDecidesHowFarASlidingCrateGoes) {
    // A crate pushed at 5 m/s across the floor, watched for one second; the floor's and the
    // body's frictions multiply, and the deceleration is that times gravity.
    struct Case {
        float floor, crate, distance;
    };
    const Case cases[] = {
        {0, 1, 5.0f}, {1, 1, 5 * 5 / (2 * 9.81f)}, {0.5f, 0.5f, 5 - 0.5f * 0.25f * 9.81f}};
    for (const Case& c : cases) {
        SceneObject* ground = floor();
        ground->getComponent<BoxCollider>()->setFriction(c.floor);
        SceneObject* crate = make("Crate", {0, 0.5f, 0});
        box(crate, {1, 1, 1});
        Rigidbody* rb = body(crate);
        rb->setFriction(c.crate);
        rb->setConstraints(kFreezeRotation);
        steps(5);  // settled on the floor
        rb->setVelocity({5, 0, 0});
        steps(50);
        EXPECT_NEAR(crate->transform().position().x, c.distance, 0.15f)
            << c.floor << " " << c.crate;
        world.destroyImmediate(*crate);
        world.destroyImmediate(*ground);
    }
    Collider* c = box(make("Wall", {0, 0, 0}), {1, 1, 1});
    c->setFriction(-1);
    c->setFriction(NAN);
    EXPECT_EQ(c->friction(), 0.5f);
    EXPECT_TRUE(
        log().contains("Collider friction of Wall refused: it must be 0 or more", LogLevel::Error));
}

TEST_F(Rigidbodies, RestitutionOfTheFloorAndTheBallDecidesHowHighItBouncesBack) {
    // A ball dropped from 2 m; the two restitutions multiply into the share of its speed it
    // keeps, so it climbs back to about that squared times the drop.
    struct Case {
        float floor, ball, low, high;  // how high the ball's bottom climbs after the bounce
    };
    const Case cases[] = {
        {0, 0, 0, 0.02f}, {0, 1, 0, 0.02f}, {1, 0.8f, 1.0f, 1.6f}, {0.8f, 0.8f, 0.55f, 1.1f}};
    for (const Case& c : cases) {
        SceneObject* ground = floor();
        ground->getComponent<BoxCollider>()->setRestitution(c.floor);
        SceneObject* ball = make("Ball", {0, 2.25f, 0});
        ball->addComponent<SphereCollider>()->setRadius(0.25f);
        Rigidbody* rb = body(ball);
        rb->setRestitution(c.ball);
        bool bounced = false;
        float top = 0;
        for (int i = 0; i < 150; ++i) {
            steps(1);
            bounced = bounced || rb->velocity().y > 0.1f;
            if (bounced) top = std::max(top, ball->transform().position().y - 0.25f);
            if (bounced && rb->velocity().y < -0.1f) break;  // on its way down again
        }
        EXPECT_GE(top, c.low) << c.floor << " " << c.ball;
        EXPECT_LE(top, c.high) << c.floor << " " << c.ball;
        world.destroyImmediate(*ball);
        world.destroyImmediate(*ground);
    }
    Collider* c = box(make("Wall", {0, 0, 0}), {1, 1, 1});
    c->setRestitution(1.5f);
    c->setRestitution(NAN);
    EXPECT_EQ(c->restitution(), 0.0f);
    EXPECT_TRUE(log().contains("Collider restitution of Wall refused: it must be from 0 to 1",
                               LogLevel::Error));
    Rigidbody* rb = body(make("Crate", {0, 5, 0}));
    rb->setRestitution(-0.1f);
    EXPECT_EQ(rb->restitution(), 0.0f);
    EXPECT_TRUE(log().contains("Rigidbody restitution of Crate refused: it must be from 0 to 1",
                               LogLevel::Error));
}

TEST_F(Rigidbodies, EachFreezeBitHoldsItsOwnAxisInSimulation) {
    // Gravity and a torque push along every axis at once; only the frozen one may stay put.
    physics.setGravity({3, -9.81f, 5});
    struct Case {
        int bit;
        bool rotation;
        int axis;
    };
    const Case cases[] = {
        {kFreezePositionX, false, 0}, {kFreezePositionY, false, 1}, {kFreezePositionZ, false, 2},
        {kFreezeRotationX, true, 0},  {kFreezeRotationY, true, 1},  {kFreezeRotationZ, true, 2},
    };
    for (const Case& c : cases) {
        SceneObject* o = make("Crate", {0, 10, 0});
        box(o, {1, 1, 1});
        Rigidbody* rb = body(o);
        rb->setAngularDrag(0);
        rb->setConstraints(c.bit);
        for (int i = 0; i < 20; ++i) {
            rb->addTorque({2, 3, 4});
            steps(1);
        }
        const glm::vec3 moved = o->transform().position() - glm::vec3(0, 10, 0);
        const glm::vec3 spin = rb->angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            const bool frozenMove = !c.rotation && axis == c.axis;
            const bool frozenTurn = c.rotation && axis == c.axis;
            if (frozenMove)
                EXPECT_EQ(moved[axis], 0) << c.bit << " axis " << axis;
            else
                EXPECT_GT(std::abs(moved[axis]), 0.1f) << c.bit << " axis " << axis;
            if (frozenTurn)  // a rounding's worth is left by the turned inertia
                EXPECT_NEAR(spin[axis], 0, 1e-5f) << c.bit << " axis " << axis;
            else
                EXPECT_GT(std::abs(spin[axis]), 0.1f) << c.bit << " axis " << axis;
        }
        world.destroyImmediate(*o);
    }
}

TEST_F(Rigidbodies, UnknownConstraintBitsAreDropped) {
    SceneObject* o = make("Crate", {0, 0, 0});
    box(o, {1, 1, 1});
    Rigidbody* rb = body(o);
    rb->setConstraints(kFreezePositionX | 1 | 128 | (1 << 20));
    EXPECT_EQ(rb->constraints(), kFreezePositionX);

    // A value written straight into the field, as a scene file does, is cleaned when it applies.
    SceneObject* loaded = world.createDetached("Loaded");
    box(loaded, {1, 1, 1});
    Rigidbody* fromFile = body(loaded);
    *static_cast<int*>(fromFile->type().field("constraints")->address(*fromFile)) =
        kFreezeRotationY | 1 | 256;
    world.attach(*loaded);
    steps(1);
    EXPECT_EQ(fromFile->constraints(), kFreezeRotationY);
}

TEST_F(Rigidbodies, MovingADynamicBodyFromCodeTeleportsIt) {
    SceneObject* o = make("Ball", {0, 10, 0});
    o->addComponent<SphereCollider>();
    body(o, false, false);
    steps(1);
    o->transform().setPosition({7, 1, 2});
    steps(1);
    EXPECT_EQ(o->transform().position(), glm::vec3(7, 1, 2));
}

TEST_F(Rigidbodies, RidesAKinematicRigThenFallsWhenLetGo) {
    // The slide: a rig that moves under physics, a seated player that is kinematic with
    // gravity off, and a static trigger beside the route that should see the player pass.
    SceneObject* rig = make("Rig", {0, 10, 0});
    box(rig, {1, 0.2f, 1});
    Rigidbody* rigBody = body(rig, false, false);
    rigBody->setVelocity({5, 0, 0});
    rigBody->setAngularDrag(0);
    SceneObject* player = make("Player", {0, 11, 0}, rig);
    box(player, {0.5f, 1, 0.5f});
    Rigidbody* playerBody = body(player, true, false);
    SceneObject* gate = make("Gate", {5, 11, 0});
    box(gate, {0.5f, 3, 3}, true);
    listen(gate);

    steps(50);  // one second at 5 m/s
    EXPECT_NEAR(rig->transform().position().x, 5, 0.01f);
    EXPECT_NEAR(player->transform().position().x, 5, 0.01f);
    EXPECT_NEAR(player->transform().position().y, 11, 1e-4f);
    EXPECT_EQ(count("Gate: enter Player"), 1u);

    player->setParent(nullptr);
    playerBody->setKinematic(false);
    playerBody->setUseGravity(true);
    steps(25);
    EXPECT_LT(player->transform().position().y, 10);
    // It leaves the rig at rest, not with the rig's speed.
    EXPECT_NEAR(player->transform().position().x, 5, 0.05f);
}

}  // namespace
}  // namespace sp::test
