#pragma once
#include <cstdint>
#include <vector>

namespace sp::music {

constexpr int kRate = 48000;  // frames per second of everything made here

// One note of an instrument as mono samples, loudest near 1, fading to silence at its end
// (some ring on past `seconds`, as a struck bar or string does).
using Mono = std::vector<float>;

float midiHz(double midi);

// A struck wooden bar: bright at the stroke, mellow as it rings.
Mono marimba(float hz, float seconds);
// A small bell or music box: inharmonic shimmer over a clear tone.
Mono bell(float hz, float seconds);
// A plucked nylon string (a ukulele's or a guitar's), by a delay line with a soft filter.
Mono pluck(float hz, float seconds, std::uint32_t seed);
// A round electric bass.
Mono bass(float hz, float seconds);
// A soft, slowly swelling chord tone.
Mono pad(float hz, float seconds);
// A bright lead with vibrato, for the rides.
Mono lead(float hz, float seconds);
// A breathy flute-like tone.
Mono flute(float hz, float seconds);

// Drums.
Mono kick();
Mono snare(std::uint32_t seed);
Mono clap(std::uint32_t seed);
Mono shaker(std::uint32_t seed, float seconds = 0.06f);

// Deterministic white noise in -1..1, so every run makes the same sounds.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

// A state-variable filter (one sample at a time): low, band and high outputs.
struct Filter {
    float low = 0, band = 0;
    float lowPass(float x, float hz, float q = 0.7f);
    float bandPass(float x, float hz, float q = 0.7f);
    float highPass(float x, float hz, float q = 0.7f);

private:
    float high_ = 0;
    void run(float x, float hz, float q);
};

}  // namespace sp::music
