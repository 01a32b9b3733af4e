#pragma once
// A world with every engine system (headless), the engine's and the core's types, into which a
// test loads a small scene written as YAML text, then drives it frame by frame. A test adds
// the registration of its own folder (and of the folders that folder builds on).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/CoreTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/scene/SceneBuild.h"
#include "platform/settings/SettingsStore.h"

namespace sp::test {

class SceneText : public ::testing::Test {
protected:
    // One physics step per frame, so contacts land in the frame that caused them.
    static constexpr float kFrame = 0.02f;

    World world;
    std::vector<std::string> warnings;

    SceneText() {
        registerPlatformTypes();
        registerCoreTypes();
        openSettingsInMemory();
        installEngineSystems(world, EngineConfig{});
        log().clear();
        log().setEcho(false);
    }

    // Builds and attaches `yaml`; fails the test with the loader's message if it is refused.
    void load(const std::string& yaml) {
        SceneBuild b(world, yaml, "test.yaml", nullptr);
        ASSERT_TRUE(b.run()) << b.error();
        warnings = b.warnings();
        for (SceneObject* r : b.take()) world.attach(*r);
    }
    SceneObject* at(std::string_view path) const {
        SceneObject* o = world.find(path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    template <class T>
    T* get(std::string_view path) const {
        SceneObject* o = at(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_TRUE(c) << path << " lacks the component asked for";
        return c;
    }
    void frames(int n) { world.stepFrames(n, kFrame); }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Moves an object and lets one frame report what it touched.
    void moveTo(std::string_view path, glm::vec3 where) {
        at(path)->transform().setPosition(where);
        frames(1);
    }
    static bool errorLogged(std::string_view part) {
        for (const LogLine& l : log().lines())
            if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace sp::test
