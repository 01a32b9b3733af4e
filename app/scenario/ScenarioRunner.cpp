#include "app/scenario/ScenarioRunner.h"

#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "app/GameSession.h"
#include "app/scenario/ScenarioPlay.h"
#include "app/scenario/ScenarioRig.h"
#include "app/scenario/ScenarioSteps.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/settings/SettingsStore.h"

namespace sp {

namespace {

namespace fs = std::filesystem;

// A settings folder of the run's own, gone when the run ends.
struct ScratchFolder {
    std::string path;
    ~ScratchFolder() {
        if (path.empty()) return;
        openSettingsInMemory();  // lets go of the file before its folder goes
        // The error_code form keeps a failed removal from throwing out of a destructor, which
        // would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

int runScenario(const std::string& file, SessionConfig config, const std::string& scene,
                const ScenarioHooks& hooks) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        std::printf("%s: is a folder, not a scenario file\n", file.c_str());
        return 2;
    }
    YAML::Node steps;
    try {
        const std::vector<YAML::Node> documents = YAML::LoadAllFromFile(file);
        // A second document would be ignored without a word: say so instead.
        if (documents.size() > 1) {
            std::printf(
                "%s:%d: a scenario file is one list of steps; a second document starts here\n",
                file.c_str(), lineOf(documents[1]));
            return 2;
        }
        if (!documents.empty()) steps = documents[0];
    } catch (const YAML::BadFile&) {
        std::printf("%s: cannot read the scenario file\n", file.c_str());
        return 2;
    } catch (const YAML::Exception& e) {
        std::printf("%s:%d: %s\n", file.c_str(), e.mark.line + 1, e.msg.c_str());
        return 2;
    }

    ScratchFolder scratch;
    if (config.dataDir.empty()) {
        std::string tmpl = (fs::temp_directory_path(ec) / "summerpark-scenario-XXXXXX").string();
        if (ec || !mkdtemp(tmpl.data())) {
            std::printf("%s: cannot make a temporary settings folder\n", file.c_str());
            return 2;
        }
        config.dataDir = scratch.path = tmpl;
    }

    // The runner's own test scene needs its rig; game scenes never name it.
    registry().typeOf<ScenarioRig>();
    config.headless = true;
    // Every session has a seed, so a failure can be played again exactly.
    if (!config.seed) config.seed = std::random_device{}();
    std::string error;
    auto session = GameSession::open(config, error);
    if (!session) {
        if (!error.empty()) std::printf("summerpark: %s\n", error.c_str());
        return 2;
    }
    std::string start;
    if (!scene.empty() && (start = session->startingScene(scene, error)).empty()) {
        std::printf("summerpark: %s\n", error.c_str());
        return 2;
    }

    std::vector<ReadStep> read;
    try {
        StepCheck check{session->scenes()};
        read = readSteps(steps, check);
    } catch (const BadScenario& e) {
        std::printf("%s:%d: %s\n", file.c_str(), e.line, e.what.c_str());
        return 2;
    }

    if (!session->makeDataFolder(error)) {
        std::printf("summerpark: %s\n", error.c_str());
        return 2;
    }
    session->openDevices();
    log().clear();
    ScenarioPlay play(*session, file, hooks);
    play.seed = *config.seed;
    if (!start.empty() && !session->start(start)) return 1;
    for (const ReadStep& s : read) {
        play.beginStep(s.line, s.shown);
        s.run(play);
    }
    if (play.failed > 0)
        std::printf("%d passed, %d failed (seed %u: --seed %u plays it again)\n", play.passed,
                    play.failed, *config.seed, *config.seed);
    else
        std::printf("%d passed, %d failed\n", play.passed, play.failed);
    return play.failed > 0 ? 1 : 0;
}

}  // namespace sp
