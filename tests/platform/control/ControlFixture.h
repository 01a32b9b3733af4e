#pragma once
// A world with input, the motion input, physics and a UI, and helpers to build a walking
// character on a floor, ramps, steps and walls.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/control/ControlTypes.h"
#include "platform/control/FreeLookCamera.h"
#include "platform/control/MotionInput.h"
#include "platform/control/ThirdPersonCharacter.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiSystem.h"

namespace sp::test {

constexpr float kFrame = 1.0f / 60.0f;

class ControlWorld : public ::testing::Test {
protected:
    ControlWorld() {
        log().clear();
        log().setEcho(false);
        registerControlTypes();
        world.makeCurrent();
    }

    // A box standing on the ground plane y = 0 unless lifted; `tilt` pitches it about X.
    SceneObject* block(const std::string& name, glm::vec3 centre, glm::vec3 size, float tilt = 0) {
        SceneObject* o = world.createObject(name);
        o->transform().setPosition(centre);
        o->transform().setRotation(quatFromEuler({tilt, 0, 0}));
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    SceneObject* floor() { return block("Floor", {0, -0.5f, 0}, {80, 1, 80}); }

    // A capsule character like the park's player: 1.6 m tall, 0.3 m radius, feet at `at`.
    ThirdPersonCharacter* walker(glm::vec3 at) {
        SceneObject* o = world.createObject("Player");
        o->transform().setPosition(at);
        auto* body = o->addComponent<Rigidbody>();
        body->setMass(40);
        body->setConstraints(kFreezeRotation);
        auto* cap = o->addComponent<CapsuleCollider>();
        cap->setRadius(0.3f);
        cap->setHeight(1.6f);
        cap->setCenter({0, 0.8f, 0});
        SceneObject* figure = world.createObject("Body", o);
        animator = figure->addComponent<Animator>();
        player = o;
        return o->addComponent<ThirdPersonCharacter>();
    }
    // A view whose facing the input is relative to, turned `yaw` degrees.
    SceneObject* view(float yaw) {
        SceneObject* v = world.createObject("View");
        v->transform().setRotation(quatFromEuler({20, yaw, 0}));
        return v;
    }

    void run(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
    }
    glm::vec3 at() const { return player->transform().position(); }
    static float flat(glm::vec3 a, glm::vec3 b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    World world;
    Input& input = world.addSystem<Input>();
    MotionInput& motion = world.addSystem<MotionInput>(world);
    PhysicsWorld& physics = world.addSystem<PhysicsWorld>();
    UiSystem& ui = world.addSystem<UiSystem>(world);
    SceneObject* player = nullptr;
    Animator* animator = nullptr;
};

}  // namespace sp::test
