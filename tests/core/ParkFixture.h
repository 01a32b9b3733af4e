#pragma once
// A small park for the game core's services: a physics world, a fresh settings store, the
// controller with its shared action button, cash label and panels, and a probe whose journal
// records every event list entry that reaches it.
#include <gtest/gtest.h>

#include <string>

#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/Probe.h"

namespace sp::test {

class ParkFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // one physics step a frame

    Journal j;
    World world;
    PhysicsWorld& physics = world.addSystem<PhysicsWorld>();
    GameManager* gm = nullptr;
    Probe* probe = nullptr;

    ParkFixture() {
        world.makeCurrent();
        openSettingsInMemory();
        log().clear();
        log().setEcho(false);
        SceneObject* root = world.createDetached("Park");
        SceneObject* canvas = world.createObject("Canvas", root);
        SceneObject* action = world.createObject("ActionButton", canvas);
        action->setActive(false);
        Button* button = action->addComponent<Button>();
        SceneObject* cash = world.createObject("GamePlayEarnings", canvas);
        Text* label = cash->addComponent<Text>();
        gm = world.createObject("GameManager", root)->addComponent<GameManager>();
        gm->ActionButton = button;
        gm->GamePlayEarnings = label;
        for (const char* name : {"LevelFailPanel", "RewardPanel", "TaskPanel", "controlsPanel"}) {
            SceneObject* panel = world.createObject(name, canvas);
            panel->setActive(false);
        }
        gm->LevelFailPanel = canvas->find("LevelFailPanel");
        gm->RewardPanel = canvas->find("RewardPanel");
        gm->TaskPanel = canvas->find("TaskPanel");
        gm->controlsPanel = canvas->find("controlsPanel");
        probe = addProbe(*world.createObject("Probe", root), j, "probe");
        world.attach(*root);
    }

    Button& actionButton() { return *gm->ActionButton; }
    void frames(int n) { world.stepFrames(n, kFrame); }
    void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
    // The probe's calls so far, in order.
    std::vector<std::string> calls() const { return j.only("probe.Ping"); }

    // A static box-shaped zone around the origin.
    SceneObject* zone(const std::string& name, glm::vec3 at = {0, 0, 0}) {
        SceneObject* o = world.createObject(name);
        o->transform().setPosition(at);
        auto* box = o->addComponent<BoxCollider>();
        box->setSize({2, 2, 2});
        box->setTrigger(true);
        return o;
    }
    // Something tagged `tag` that the test walks in and out of zones.
    SceneObject* visitor(const std::string& tag, glm::vec3 at = {10, 0, 0}) {
        SceneObject* o = world.createObject(tag + "Visitor");
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
        auto* body = o->addComponent<Rigidbody>();
        body->setKinematic(true);
        return o;
    }
    void moveTo(SceneObject* o, glm::vec3 at) {
        o->transform().setPosition(at);
        frames(1);
    }
};

}  // namespace sp::test
