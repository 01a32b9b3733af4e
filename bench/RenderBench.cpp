// What a frame of 2000 objects sharing 50 materials costs the renderer. The planning half
// needs no window. The GL half opens a hidden window (run under xvfb-run where there is no
// display) at 1280x720 and 640x360, with the sun's shadows on and off and repeated meshes
// batched into instanced draws or not, and times planning plus GL submission up to glFinish:
// the Time column is the wall time of a frame to glFinish, and cpu_ms the processor time of
// the whole process per frame (software GL draws on threads of its own, which count too).
// The quality benchmark draws the 1280x720 frame at each preset.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <time.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/Window.h"

namespace sp {
namespace {

constexpr int kObjects = 2000;
constexpr int kMaterials = 50;
const glm::ivec2 kScreen{1280, 720};

// A 50 x 40 field of props in front of the camera, all in view, five shapes and 50 colours.
struct Field {
    World world;
    Light* sunLight = nullptr;
    Field() {
        SceneObject* cam = world.createObject("cam");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 30, -20});
        cam->transform().lookAt(glm::vec3(0, 0, 30));
        cam->addComponent<Camera>()->farClipPlane = 300;
        SceneObject* sun = world.createObject("sun");
        sun->transform().setEulerAngles({50, 30, 0});
        auto* l = sun->addComponent<Light>();
        l->type = LightType::Directional;
        l->shadows = true;
        sunLight = l;
        const std::shared_ptr<Mesh> meshes[] = {
            shapes::box(), shapes::sphere(0.5f, 12, 8), shapes::cylinder(0.5f, 2, 12),
            shapes::cone(0.5f, 1, 12), shapes::capsule(0.5f, 2, 12, 4)};
        std::vector<std::shared_ptr<Material>> mats;
        for (int i = 0; i < kMaterials; ++i) {
            auto m = std::make_shared<Material>("m" + std::to_string(i));
            m->setColor({(i % 5) / 4.0f, (i / 5 % 5) / 4.0f, (i / 25) / 1.0f, 1});
            mats.push_back(m);
        }
        for (int i = 0; i < kObjects; ++i) {
            SceneObject* o = world.createObject("o");
            o->transform().setPosition({(i % 50 - 25) * 1.6f, 0.5f, (i / 50) * 1.6f});
            o->addComponent<MeshFilter>()->mesh = meshes[i % 5];
            o->addComponent<MeshRenderer>()->setSharedMaterial(mats[(i / 5) % kMaterials]);
        }
    }
};

void BM_PlanFrame(benchmark::State& state) {
    Field f;
    PlanOptions o;
    o.batching = state.range(0) != 0;
    int calls = 0, items = 0;
    for (auto _ : state) {
        FramePlan plan = planFrame(f.world, kScreen, o);
        calls = plan.drawCalls();
        items = plan.itemCount();
        benchmark::DoNotOptimize(plan);
    }
    state.counters["draw_calls"] = calls;
    state.counters["objects_drawn"] = items;
}
BENCHMARK(BM_PlanFrame)->ArgName("batching")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Draws frames of the field in a hidden window of `size` until the benchmark has its time.
void drawFrames(benchmark::State& state, glm::ivec2 size, bool batching, bool shadows,
                QualityPreset preset) {
    WindowConfig config;
    config.width = size.x;
    config.height = size.y;
    config.vsync = false;
    config.visible = false;
    std::string error;
    auto window = Window::open(config, error);
    gl::GlRenderer renderer;
    if (!window || !renderer.init(error)) {
        state.SkipWithError(("no GL window: " + error).c_str());
        return;
    }
    Field f;
    f.sunLight->shadows = shadows;
    // As the window run draws: the world at the preset's share of the pixels and shadows.
    const RenderQuality quality = qualityOf(preset);
    const glm::ivec2 world =
        glm::max(glm::ivec2(glm::round(glm::vec2(size) * quality.resolutionScale)), glm::ivec2(1));
    PlanOptions o;
    o.batching = batching;
    o.shadowMapSize = quality.shadowMapSize;
    o.shadowDistanceScale = quality.shadowDistanceScale;
    // One frame first: meshes uploaded, shaders warmed, the shadow map and view sized.
    renderer.draw(planFrame(f.world, world, o), world, size);
    glFinish();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        FramePlan plan = planFrame(f.world, world, o);
        renderer.draw(plan, world, size);
        glFinish();
    }
    state.counters["cpu_ms"] =
        benchmark::Counter((processCpuSeconds() - cpuStart) * 1e3 / double(state.iterations()));
    state.counters["draw_calls"] = renderer.drawCalls();
}

void BM_GlFrame(benchmark::State& state) {
    const int width = int(state.range(1));
    drawFrames(state, {width, width * 9 / 16}, state.range(0) != 0, state.range(2) != 0,
               QualityPreset::High);
}
BENCHMARK(BM_GlFrame)
    ->ArgNames({"batching", "width", "shadows"})
    ->ArgsProduct({{0, 1}, {1280, 640}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 0 low, 1 medium, 2 high; 1280x720, batching and shadows on.
void BM_GlFrameAtQuality(benchmark::State& state) {
    drawFrames(state, kScreen, true, true, QualityPreset(state.range(0)));
}
BENCHMARK(BM_GlFrameAtQuality)
    ->ArgName("quality")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace sp

BENCHMARK_MAIN();
