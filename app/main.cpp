// The summerpark executable. Until the game window exists it runs the world headless for a
// number of frames and says so; --scenario plays a scripted session and checks it.
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "core/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = sp::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "summerpark: %s\n", error.c_str());
        return 2;
    }
    sp::registerAllTypes();
    if (!options->scenario.empty()) return sp::runScenario(options->scenario, options->dataDir);

    const int frames = options->frames >= 0 ? options->frames : 300;
    sp::logInfo("summerpark: no game window in this build yet; running " + std::to_string(frames) +
                " frames headless");
    sp::World world;
    sp::EngineConfig config;
    config.dataDir = options->dataDir;
    sp::installEngineSystems(world, config);
    sp::SceneManager& scenes = *world.system<sp::SceneManager>();
    scenes.loadSceneNow(options->scene.empty() ? scenes.startScene() : options->scene);
    world.stepFrames(frames, 1.0f / 60.0f);
    sp::logInfo("summerpark: ran " + std::to_string(world.time().frameCount()) + " frames, " +
                std::to_string(world.time().time()) + " s of game time");
    return 0;
}
