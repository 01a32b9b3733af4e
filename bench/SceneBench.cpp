// Scene loading at park scale: a generated 10,000-object scene (each object with a transform
// and a mesh filter and renderer, in groups nested three deep as the park's places are) read,
// parsed, built and its references resolved, against parsing the same file alone in the same
// run, with our reader and with yaml-cpp (what the loader used before). Builds go through the
// cooked cache (the text is hashed, its cooked tables read back) or, "FromText", parse the
// text each time. The park scene itself is measured the same way. Each build reports
// `x_parse`, its time over the text parse's.
#include <benchmark/benchmark.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/AllTypes.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneBuild.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/yaml/YamlDocument.h"

namespace sp {
namespace {

std::string parkFile() { return defaultScenesDir() + "/GamePlay.yaml"; }

// 1,000 groups of ten: a root, three children, two grandchildren under each child.
std::string bigSceneFile() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "sp_bench_10k.yaml";
        std::ofstream out(file);
        const char* meshes[] = {"box", "cylinder", "cone", "sphere"};
        const char* materials[] = {"grass", "path", "rock", "leaf", "trunk"};
        int n = 0;
        auto object = [&](const std::string& indent, const std::string& name) {
            out << indent << "- name: " << name << "\n"
                << indent << "  position: [" << (n % 97) * 1.5 << ", " << (n % 7) * 0.25 << ", "
                << (n % 89) * -2.0 << "]\n"
                << indent << "  scale: [1, " << 1 + (n % 5) * 0.5 << ", 1]\n"
                << indent << "  components:\n"
                << indent << "    - {type: MeshFilter, fields: {mesh: " << meshes[n % 4] << "}}\n"
                << indent << "    - {type: MeshRenderer, fields: {materials: [" << materials[n % 5]
                << "]}}\n";
            ++n;
        };
        out << "scene: Big\nobjects:\n";
        for (int g = 0; g < 1000; ++g) {
            object("  ", "Group" + std::to_string(g));
            out << "    children:\n";
            for (int c = 0; c < 3; ++c) {
                object("      ", "Part" + std::to_string(c));
                out << "        children:\n";
                for (int k = 0; k < 2; ++k) object("          ", "Piece" + std::to_string(k));
            }
        }
        return file.string();
    }();
    return path;
}

// 50,000 plain objects (a transform and one small component), in groups of ten under roots.
std::string plainSceneFile() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "sp_bench_50k_plain.yaml";
        std::ofstream out(file);
        out << "scene: Plain\nobjects:\n";
        for (int g = 0; g < 5000; ++g) {
            out << "  - name: Row" << g << "\n    position: [" << g % 100 << ", 0, " << g / 100
                << "]\n"
                << "    components: [{type: MeshFilter, fields: {mesh: box}}]\n    children:\n";
            for (int k = 0; k < 9; ++k)
                out << "      - {name: Seat" << k << ", position: [" << k
                    << ", 0, 0], components: [{type: "
                    << "MeshFilter, fields: {mesh: box}}]}\n";
        }
        return file.string();
    }();
    return path;
}

std::string readAll(const std::string& file) {
    std::string text;
    yaml::readFile(file, text);
    return text;
}

// The median of a few runs of reading and parsing `file` alone, in milliseconds.
double parseMs(const std::string& file) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        yaml::Error error;
        auto doc = yaml::Document::parse(readAll(file), error);
        benchmark::DoNotOptimize(doc);
        runs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void parse(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        yaml::Error error;
        auto doc = yaml::Document::parse(readAll(file), error);
        if (!doc) state.SkipWithError(error.message.c_str());
        benchmark::DoNotOptimize(doc);
    }
}

void parseWithYamlCpp(benchmark::State& state, const std::string& file) {
    for (auto _ : state) benchmark::DoNotOptimize(YAML::LoadFile(file));
}

// `cooked`: through the cooked cache (warmed before timing), else from the text every time.
void build(benchmark::State& state, const std::string& file, bool cooked) {
    if (cooked)
        unsetenv("SUMMERPARK_COOKED_DIR");
    else
        setenv("SUMMERPARK_COOKED_DIR", "", 1);
    registerAllTypes();
    openSettingsInMemory();
    World world;
    installEngineSystems(world, EngineConfig{});
    const auto templates =
        templatesIn(defaultScenesDir(), world.system<SceneManager>()->templateFolders());
    const double parse = parseMs(file);
    if (cooked) SceneBuild(world, file, templates).run();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SceneBuild build(world, file, templates);
        if (!build.run()) {
            state.SkipWithError(build.error().c_str());
            break;
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        state.PauseTiming();
        build.abandon();
        state.ResumeTiming();
    }
    state.counters["parse_ms"] = parse;
    state.counters["x_parse"] = total / double(state.iterations()) / parse;
}

void BM_ParseBigScene(benchmark::State& s) { parse(s, bigSceneFile()); }
void BM_ParseBigSceneYamlCpp(benchmark::State& s) { parseWithYamlCpp(s, bigSceneFile()); }
void BM_BuildBigScene(benchmark::State& s) { build(s, bigSceneFile(), true); }
void BM_BuildBigSceneFromText(benchmark::State& s) { build(s, bigSceneFile(), false); }
void BM_ParsePark(benchmark::State& s) { parse(s, parkFile()); }
void BM_ParseParkYamlCpp(benchmark::State& s) { parseWithYamlCpp(s, parkFile()); }
void BM_BuildPark(benchmark::State& s) { build(s, parkFile(), true); }
void BM_BuildParkFromText(benchmark::State& s) { build(s, parkFile(), false); }

// What the loader holds while building 50,000 plain objects: its parsed tables, per object,
// and the time to build them from the text. The peak resident memory per object is
// bench_memory's: read here, freed blocks reused from one run to the next would hide it.
void BM_PlainObjectsMemory(benchmark::State& state) {
    registerAllTypes();
    openSettingsInMemory();
    setenv("SUMMERPARK_COOKED_DIR", "", 1);
    World world;
    installEngineSystems(world, EngineConfig{});
    const std::string file = plainSceneFile();
    yaml::Error error;
    const auto doc = yaml::Document::parse(readAll(file), error);
    const double objects = 50000;
    for (auto _ : state) {
        SceneBuild build(world, file, {});
        if (!build.run()) {
            state.SkipWithError(build.error().c_str());
            break;
        }
        state.PauseTiming();
        build.abandon();
        state.ResumeTiming();
    }
    state.counters["tables_B_per_object"] = double(doc->bytes()) / objects;
}

BENCHMARK(BM_ParseBigScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBigSceneYamlCpp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBigScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBigSceneFromText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParsePark)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseParkYamlCpp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildPark)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildParkFromText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainObjectsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace sp

BENCHMARK_MAIN();
