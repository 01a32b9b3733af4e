// What mixing costs the audio thread: one 1024-frame block (about 21 ms of sound) with N
// voices, against filling the same block with silence.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace {

void BM_SilentBlock(benchmark::State& state) {
    sp::Mixer m;
    std::vector<float> out(1024 * sp::Mixer::kChannels);
    for (auto _ : state) {
        m.render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SilentBlock);

void BM_MixBlock(benchmark::State& state) {
    sp::Mixer m;
    auto tune = sp::synth::named("tune_park");
    auto resampled = std::make_shared<sp::AudioClip>(*tune);
    resampled->sampleRate = 44100;  // half the voices take the interpolating path at a real rate
    for (int i = 0; i < state.range(0); ++i)
        m.play(std::uint64_t(i + 1), 1, i % 2 ? resampled : tune, 0.1f, true);
    std::vector<float> out(1024 * sp::Mixer::kChannels);
    for (auto _ : state) {
        m.render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
