// The engine core at park scale, each against its reference in the same run:
//  - every-frame dispatch through the world against a plain loop of virtual calls over
//    separately allocated objects, at 1k, 10k and 100k components;
//  - timed sequences started and run to their end on one component (1 to 40,000 of them)
//    against the same number spread one per component;
//  - destroying objects one by one, from the front (a refused load), from the back (the
//    world's teardown) and by the frame's deferred destroy, at 10k and 100k.
// Figures per item; compare the sizes with each other and with the reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/World.h"

// What a plain program would write: a base with a virtual per-frame call, and objects made
// one by one with new. Outside the anonymous namespace, so the compiler cannot prove there
// is only one kind and turn the loop's calls into inlined code.
namespace plain {
struct Base {
    virtual ~Base() = default;
    virtual void onFrame() = 0;
};
struct Spinner : Base {
    void onFrame() override;
    float angle = 0;
};
__attribute__((noinline)) void Spinner::onFrame() { angle += 0.5f; }
}  // namespace plain

namespace sp {
namespace {

class Spinner : public Component {
public:
    static constexpr std::string_view kTypeName = "BenchSpinner";
    static void describe(TypeBuilder<Spinner>&) {}
    void onFrame() override { angle += 0.5f; }
    float angle = 0;
};

void BM_WorldFrameDispatch(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) world.createObject("o")->addComponent<Spinner>();
    world.step(0.016f);
    for (auto _ : state) world.step(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WorldFrameDispatch)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_PlainVirtualLoop(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<std::unique_ptr<plain::Base>> all;
    for (int i = 0; i < n; ++i) all.push_back(std::make_unique<plain::Spinner>());
    for (auto _ : state) {
        for (auto& o : all) o->onFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);

class Sleeper : public Component {
public:
    static constexpr std::string_view kTypeName = "BenchSleeper";
    static void describe(TypeBuilder<Sleeper>&) {}
    Routine Nap(float seconds) {
        co_await wait(seconds);
        ++finished;
    }
    int finished = 0;
};

// Starts `n` sequences that each wait a little, then steps frames until every one has ended.
// Due times are spread over a second so they finish over many frames, in mixed order.
void runSequences(World& world, const std::vector<Sleeper*>& on, int n) {
    for (int i = 0; i < n; ++i) {
        Sleeper* s = on[std::size_t(i) % on.size()];
        s->startRoutine("nap", s->Nap(0.001f * float((i * 7919) % 1000)));
    }
    while (world.scheduler().waitingCount() > 0) world.step(0.016f);
}

void BM_SequencesOnOneComponent(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    std::vector<Sleeper*> one{world.createObject("o")->addComponent<Sleeper>()};
    for (auto _ : state) runSequences(world, one, n);
    if (one[0]->finished != n * int(state.iterations())) state.SkipWithError("sequences lost");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequencesOnOneComponent)->Arg(1)->Arg(100)->Arg(10000)->Arg(40000);

void BM_SequencesSpreadOverComponents(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    std::vector<Sleeper*> many;
    for (int i = 0; i < n; ++i) many.push_back(world.createObject("o")->addComponent<Sleeper>());
    for (auto _ : state) runSequences(world, many, n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequencesSpreadOverComponents)->Arg(10000)->Arg(40000);

class Tagged : public Component {
public:
    static constexpr std::string_view kTypeName = "BenchTagged";
    static void describe(TypeBuilder<Tagged>&) {}
};

enum class Order { FrontFirst, BackFirst, EndOfFrame };

void BM_DestroyObjects(benchmark::State& state) {
    const int n = int(state.range(0));
    const Order order = Order(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        std::vector<SceneObject*> objects;
        objects.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            SceneObject* o = world->createObject("o");
            o->addComponent<Tagged>();
            objects.push_back(o);
        }
        state.ResumeTiming();
        switch (order) {
            case Order::FrontFirst:
                for (SceneObject* o : objects) world->destroyImmediate(*o);
                break;
            case Order::BackFirst: world.reset(); break;
            case Order::EndOfFrame:
                for (SceneObject* o : objects) world->destroy(*o);
                world->step(0.016f);
                break;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DestroyObjects)
    ->ArgsProduct({{10000, 100000},
                   {int(Order::FrontFirst), int(Order::BackFirst), int(Order::EndOfFrame)}})
    ->ArgNames({"objects", "order"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sp

BENCHMARK_MAIN();
