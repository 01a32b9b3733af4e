// Loading the park scene (parse, build every object and component, resolve references)
// against only parsing the same file with yaml-cpp, in the same run.
#include <benchmark/benchmark.h>
#include <yaml-cpp/yaml.h>

#include "app/AllTypes.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneBuild.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"

namespace sp {
namespace {

std::string parkFile() { return defaultScenesDir() + "/GamePlay.yaml"; }

void BM_ParseParkYaml(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(YAML::LoadFile(parkFile()));
}
BENCHMARK(BM_ParseParkYaml)->Unit(benchmark::kMicrosecond);

void BM_BuildParkScene(benchmark::State& state) {
    registerAllTypes();
    openSettingsInMemory();
    World world;
    installEngineSystems(world, EngineConfig{});
    const auto templates = templatesIn(defaultScenesDir(), world.system<SceneManager>()->templateFolders());
    for (auto _ : state) {
        SceneBuild build(world, parkFile(), templates);
        if (!build.run() || build.failed()) {
            state.SkipWithError(build.error().c_str());
            break;
        }
        build.abandon();
    }
}
BENCHMARK(BM_BuildParkScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sp

BENCHMARK_MAIN();
