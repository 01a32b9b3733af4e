// The summerpark executable: plays in a window; --headless runs the world without one for a
// number of frames; --scenario plays a scripted session and checks it.
#include <cstdio>
#include <string>

#include "app/AllTypes.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/WindowRun.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace {

int runHeadless(const sp::Options& o) {
    if (!o.screenshot.empty()) {
        sp::logError("summerpark: --screenshot needs a window; leave out --headless");
        return 2;
    }
    const int frames = o.frames >= 0 ? o.frames : 300;
    sp::World world;
    sp::EngineConfig config;
    config.dataDir = o.dataDir;
    sp::installEngineSystems(world, config);
    sp::SceneManager& scenes = *world.system<sp::SceneManager>();
    scenes.loadSceneNow(o.scene.empty() ? scenes.startScene() : o.scene);
    world.stepFrames(frames, 1.0f / 60.0f);
    sp::logInfo("summerpark: ran " + std::to_string(world.time().frameCount()) + " frames headless, " +
                std::to_string(world.time().time()) + " s of game time");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = sp::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "summerpark: %s\n", error.c_str());
        return 2;
    }
    sp::registerAllTypes();
    if (!options->scenario.empty()) return sp::runScenario(options->scenario, options->dataDir);
    return options->headless ? runHeadless(*options) : sp::runWindow(*options);
}
