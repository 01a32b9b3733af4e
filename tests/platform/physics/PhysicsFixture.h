/*
 * Supplies the world, the physics system and the contact listener that the contact tests run on. A
 * test makes an object, gives it a shape, optionally a body and a listener, then steps the world.
 * Listeners append to one list owned by the fixture, so its order is the order in which the hooks
 * ran across all objects.
 */
#pragma once
// A world with physics and helpers to build bodies and volumes in one line each, plus a
// component that journals every contact it hears about.
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sp::test {

class ContactLog : public Component {
public:
    static constexpr std::string_view kTypeName = "ContactLog";
    static void describe(TypeBuilder<ContactLog>&) {}

    // Null until listen sets it; while it is null, nothing is written.
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision> starts;

    void onTriggerEnter(Collider& other) override { add("enter " + other.object().name()); }
    void onTriggerExit(Collider& other) override { add("exit " + other.object().name()); }
    void onCollisionStart(Collision& c) override {
        // Keeps a copy, so a test can look at the contact points and velocity after the hook has
        // returned.
        starts.push_back(c);
        add("start " + c.object().name());
    }
    void onCollisionEnd(Collision& c) override { add("end " + c.object().name()); }

private:
    // Puts the listener's own name first, as in "Horse: enter Coin", so both sides of one contact
    // can be told apart.
    void add(const std::string& what) {
        if (lines) lines->push_back(object().name() + ": " + what);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;  // outlives the world: its teardown still reports exits
    World world;
    PhysicsWorld& physics = world.addSystem<PhysicsWorld>();

    static constexpr float kStep = 0.02f;

    void SetUp() override {
        // Empties the shared log, so messages from an earlier test are not taken for this one's.
        log().clear();
        log().setEcho(false);
    }

    SceneObject* make(const std::string& name, glm::vec3 at, SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent);
        o->transform().setPosition(at);
        return o;
    }
    BoxCollider* box(SceneObject* o, glm::vec3 size, bool trigger = false) {
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }
    // Without a body the object's colliders are static. The defaults give a dynamic body that
    // falls.
    Rigidbody* body(SceneObject* o, bool kinematic = false, bool gravity = true) {
        auto* rb = o->addComponent<Rigidbody>();
        rb->setKinematic(kinematic);
        rb->setUseGravity(gravity);
        return rb;
    }
    ContactLog* listen(SceneObject* o) {
        auto* l = o->addComponent<ContactLog>();
        // Points into the fixture, so the list must live as long as any listener.
        l->lines = &lines;
        return l;
    }
    // Its centre is half its height below zero, which puts the top at y = 0.
    SceneObject* floor() {
        SceneObject* f = make("Floor", {0, -0.5f, 0});
        box(f, {40, 1, 40});
        return f;
    }
    // Each frame lasts 0.02 s, so 50 steps make one second.
    void steps(int n) { world.stepFrames(n, kStep); }
    std::size_t count(const std::string& line) const {
        std::size_t n = 0;
        // The comparison adds 1 or 0, and only a line that matches in full counts.
        for (auto& l : lines) n += l == line;
        return n;
    }
};

}  // namespace sp::test
