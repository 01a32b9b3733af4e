// What a frame of 2000 objects sharing 50 materials costs the renderer, with repeated meshes
// batched into instanced draws and without. The planning half needs no window; the GL half
// opens a hidden window (run under xvfb-run where there is no display) and times planning
// plus GL submission up to glFinish, so software GL's own work counts too.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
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

// Second argument: window width (16:9). A small window leaves mostly the per-draw cost.
void BM_GlFrame(benchmark::State& state) {
    const glm::ivec2 size(int(state.range(1)), int(state.range(1)) * 9 / 16);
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
    PlanOptions o;
    o.batching = state.range(0) != 0;
    for (auto _ : state) {
        FramePlan plan = planFrame(f.world, size, o);
        renderer.draw(plan, size);
        glFinish();
    }
    state.counters["draw_calls"] = renderer.drawCalls();
}
BENCHMARK(BM_GlFrame)
    ->ArgNames({"batching", "width"})
    ->ArgsProduct({{0, 1}, {1280, 320}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace sp

BENCHMARK_MAIN();
