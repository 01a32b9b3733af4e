#pragma once
// A world with navigation and helpers to lay out ground boxes and agents.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sp::test {

constexpr float kFrame = 1.0f / 60.0f;

class NavWorld : public ::testing::Test {
protected:
    NavWorld() : nav(world.addSystem<Navigation>(world)) { log().clear(); }

    // A box whose top face is at `topY`, centred on (x, z).
    NavMeshSurface* box(const std::string& name, glm::vec3 centreTop, glm::vec3 size,
                        bool walkable = true) {
        SceneObject* o = world.createObject(name);
        o->transform().setPosition(centreTop - glm::vec3(0, size.y * 0.5f, 0));
        auto* s = o->addComponent<NavMeshSurface>();
        s->size = size;
        s->walkable = walkable;
        return s;
    }
    // 40 x 40 m of flat ground, top at y = 0, centred on the origin.
    NavMeshSurface* ground() { return box("Ground", {0, 0, 0}, {40, 1, 40}); }

    NavMeshAgent* agent(const std::string& name, glm::vec3 at) {
        SceneObject* o = world.createObject(name);
        o->transform().setPosition(at);
        return o->addComponent<NavMeshAgent>();
    }

    // Steps until `done` holds or `seconds` of frames have passed; true if it held.
    template <class F>
    bool runUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world.step(kFrame);
            if (done()) return true;
        }
        return false;
    }
    void run(float seconds) {
        runUntil([] { return false; }, seconds);
    }

    // Whether an error line containing `part` was written.
    static bool errorLogged(std::string_view part) {
        for (const LogLine& l : log().lines())
            if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    static int linesContaining(std::string_view part) {
        int n = 0;
        for (const LogLine& l : log().lines()) n += l.text.find(part) != std::string::npos;
        return n;
    }

    static float flatDistance(glm::vec3 a, glm::vec3 b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    World world;
    Navigation& nav;
};

}  // namespace sp::test
