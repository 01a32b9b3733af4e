// The summerpark executable: plays in a window; --headless runs the world without one for a
// number of frames; --scenario plays a scripted session and checks it. Every run goes
// through one GameSession. A bad command line exits 2 with one line saying why.
#include <cstdio>
#include <string>

#include "app/AllTypes.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/TypeList.h"
#include "app/WindowRun.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/core/Log.h"

namespace {

int runHeadless(const sp::Options& o, const sp::SessionConfig& config) {
    std::string error;
    auto session = sp::GameSession::open(config, error);
    if (!session) {
        if (!error.empty()) std::fprintf(stderr, "summerpark: %s\n", error.c_str());
        return 2;
    }
    const std::string scene = session->startingScene(o.scene, error);
    if (scene.empty()) {
        std::fprintf(stderr, "summerpark: %s\n", error.c_str());
        return 2;
    }
    if (!session->makeDataFolder(error)) {
        std::fprintf(stderr, "summerpark: %s\n", error.c_str());
        return 2;
    }
    if (!session->start(scene)) return 1;
    session->stepFrames(o.frames >= 0 ? o.frames : 300, 1.0f / 60.0f);
    const sp::GameTime& time = session->world().time();
    sp::logInfo("summerpark: ran " + std::to_string(time.frameCount()) + " frames headless, " +
                std::to_string(time.time()) + " s of game time");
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
    if (options->help) {
        std::fputs(sp::helpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts(sp::versionText().c_str());
        return 0;
    }
    sp::registerAllTypes();
    if (options->types) {
        std::fputs(sp::describeRegisteredTypes().c_str(), stdout);
        return 0;
    }
    sp::SessionConfig config;
    config.headless = options->headless;
    config.dataDir = options->dataDir;
    config.recordAudio = options->recordAudio;
    config.seed = options->seed;
    if (!options->scenario.empty())
        return sp::runScenario(options->scenario, config, options->scene);
    return options->headless ? runHeadless(*options, config) : sp::runWindow(*options, config);
}
