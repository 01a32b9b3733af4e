// Every-frame dispatch through the world against a plain loop of virtual calls over the same
// components, and the frame cost of sequences that wait without being due.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace sp {
namespace {

class Spinner : public Component {
public:
    static constexpr std::string_view kTypeName = "BenchSpinner";
    static void describe(TypeBuilder<Spinner>&) {}
    void onFrame() override { angle += 0.5f; }
    float angle = 0;
};

class Sleeper : public Component {
public:
    static constexpr std::string_view kTypeName = "BenchSleeper";
    static void describe(TypeBuilder<Sleeper>&) {}
    Routine Sleep() { co_await wait(1e9f); }
};

constexpr int kComponents = 10000;

void BM_WorldFrameDispatch(benchmark::State& state) {
    World world;
    for (int i = 0; i < kComponents; ++i) world.createObject("o")->addComponent<Spinner>();
    world.step(0.016f);
    for (auto _ : state) world.step(0.016f);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_WorldFrameDispatch);

void BM_PlainVirtualLoop(benchmark::State& state) {
    World world;
    std::vector<Component*> all;
    for (int i = 0; i < kComponents; ++i)
        all.push_back(world.createObject("o")->addComponent<Spinner>());
    for (auto _ : state) {
        for (Component* c : all) c->onFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_WaitingSequences(benchmark::State& state) {
    World world;
    SceneObject* o = world.createObject("o");
    Sleeper* s = o->addComponent<Sleeper>();
    for (int i = 0; i < state.range(0); ++i) s->startRoutine("sleep", s->Sleep());
    for (auto _ : state) world.step(0.016f);
    state.counters["waiting"] = static_cast<double>(world.scheduler().waitingCount());
}
BENCHMARK(BM_WaitingSequences)->Arg(0)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace sp

BENCHMARK_MAIN();
