// Cost of animating a crowd of the humanoid template, per frame.
#include <benchmark/benchmark.h>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/character/CharacterBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// `count` humanoids spread over the actions, so transitions, cross-fades and several clips
// are all exercised; `upperLayer` also raises the second layer on every one.
void crowd(World& world, int count, bool animate, bool upperLayer) {
    registerAnimTypes();
    const auto& actions = CharacterBuilder::humanoidActions();
    for (int i = 0; i < count; ++i) {
        SceneObject* h = CharacterBuilder::humanoid(world, "walker" + std::to_string(i));
        h->transform().setPosition({float(i % 20), 0, float(i / 20)});
        Animator* a = h->getComponent<Animator>();
        const std::string& action = actions[std::size_t(i) % 16 + 1];  // Walk .. Lunge, Climb
        if (a->hasParameter(action)) a->setBool(action, true);
        if (upperLayer) a->setLayerWeight(1, 1);
        a->setEnabled(animate);
    }
    world.stepFrames(30, kFrame);  // past the first blends
}

void BM_CrowdAnimated(benchmark::State& state) {
    log().setEcho(false);
    World world;
    crowd(world, int(state.range(0)), true, false);
    for (auto _ : state) world.step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdAnimated)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_CrowdAnimatedTwoLayers(benchmark::State& state) {
    World world;
    crowd(world, int(state.range(0)), true, true);
    for (auto _ : state) world.step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdAnimatedTwoLayers)->Arg(200)->Unit(benchmark::kMicrosecond);

// Baseline: the same crowd with its animators switched off (the frame without animation).
void BM_CrowdStill(benchmark::State& state) {
    World world;
    crowd(world, int(state.range(0)), false, false);
    for (auto _ : state) world.step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdStill)->Arg(200)->Unit(benchmark::kMicrosecond);

// Switching every walker between walking and running each frame: transitions and fades.
void BM_CrowdChangingState(benchmark::State& state) {
    World world;
    crowd(world, int(state.range(0)), true, false);
    auto animators = world.findComponents<Animator>();
    for (Animator* a : animators) a->setBool("Walk", true);
    bool run = false;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0) {
            run = !run;
            for (Animator* a : animators) a->setBool("Run", run);
        }
        world.step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdChangingState)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sp

BENCHMARK_MAIN();
