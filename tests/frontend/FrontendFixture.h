#pragma once
// A running world with the engine's systems, a fresh settings store and a scenes folder of
// small stand-in scenes, so a menu component can be pressed and seen to load where it should.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "effects/EffectsTypes.h"
#include "frontend/FrontendTypes.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/Probe.h"

namespace sp::test {

class FrontendFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    std::filesystem::path scenesDir;
    std::unique_ptr<World> world;

    void SetUp() override {
        registerPlatformTypes();
        registerCoreTypes();
        registerEffectsTypes();
        registerFrontendTypes();
        openSettingsInMemory();
        scenesDir = std::filesystem::temp_directory_path() /
                    ("sp_frontend_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(scenesDir);
        std::filesystem::create_directories(scenesDir / "templates");
        std::ofstream(scenesDir / "BuildList.yaml")
            << "- Here\n- MainMenu\n- LevelSelection\n- GamePlay\n- TimeLineScene\n";
        for (const char* name : {"Here", "MainMenu", "LevelSelection", "GamePlay", "TimeLineScene"})
            std::ofstream(scenesDir / (std::string(name) + ".yaml"))
                << "scene: " << name << "\nobjects: [{name: " << name << "Marker}]\n";
        world = std::make_unique<World>();
        EngineConfig config;
        config.scenesDir = scenesDir.string();
        installEngineSystems(*world, config);
        ASSERT_TRUE(scenes().loadSceneNow("Here"));
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(scenesDir);
    }

    SceneManager& scenes() { return *world->system<SceneManager>(); }
    std::string activeScene() { return scenes().activeScene(); }

    SceneObject* make(const std::string& name, SceneObject* parent = nullptr) {
        return world->createObject(name, parent);
    }
    template <class T>
    T* make(const std::string& name, SceneObject* parent = nullptr) {
        return make(name, parent)->addComponent<T>();
    }
    // An inactive object that notes the game time at which it is first shown (a loading
    // panel); the note outlives the object, which the next scene takes away.
    SceneObject* watched(const std::string& name, double& shownAt, SceneObject* parent = nullptr) {
        shownAt = -1;
        SceneObject* o = world->createDetached(name);
        o->setActive(false);
        Probe* p = o->addComponent<Probe>();
        p->onEnableDo = [this, &shownAt](Probe&) {
            if (shownAt < 0) shownAt = world->time().time();
        };
        world->attach(*o);
        if (parent) o->setParent(parent);
        return o;
    }
    void frames(int n) { world->stepFrames(n, kFrame); }
    // Whole frames of 1/60 s covering `seconds`.
    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }
    // Frames until the scene changes (at most `limit`); the scene that is then active.
    std::string runUntilSceneChanges(int limit = 600) {
        const std::string start = activeScene();
        for (int i = 0; i < limit && activeScene() == start; ++i) frames(1);
        return activeScene();
    }
};

}  // namespace sp::test
