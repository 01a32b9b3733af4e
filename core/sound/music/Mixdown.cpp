/*
 * Sums mono sounds into stereo buses and turns the result into clips. Buses can be mixed together,
 * loopEcho adds delayed copies that wrap round the end, and master sets the level before toClip
 * interleaves the frames. Adding and mixing do not limit samples, so a bus may run past 1 until it
 * is scaled.
 */
#include "core/sound/music/Mixdown.h"

#include <algorithm>
#include <cmath>

namespace sp::music {

void Stereo::add(const Mono& sound, std::size_t at, float gain, float pan, bool wrap) {
    const std::size_t n = frames();
    if (n == 0) return;
    // Equal-power panning keeps a sound as loud wherever it sits.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // The angle runs from 0 to a quarter turn, so the squares of the two gains always sum to the
    // same power; at pan 0 each side gets about 0.707 of the gain.
    const float gl = gain * std::cos(angle), gr = gain * std::sin(angle);
    float* l = left.data();
    float* r = right.data();
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::size_t j = at + i;
        if (j >= n) {
            if (!wrap) break;
            // A remainder rather than one subtraction lets a sound longer than the whole bus go
            // round several times.
            j %= n;
        }
        l[j] += gl * sound[i];
        r[j] += gr * sound[i];
    }
}

void Stereo::mix(const Stereo& other, float gain) {
    const std::size_t n = std::min(frames(), other.frames());
    for (std::size_t i = 0; i < n; ++i) {
        left[i] += gain * other.left[i];
        right[i] += gain * other.right[i];
    }
}

void loopEcho(Stereo& bus, std::size_t delayFrames, float feedback, float wet) {
    const std::size_t n = bus.frames();
    if (n == 0 || delayFrames == 0) return;
    // Each side feeds the other; running round the loop several times lets the tails settle
    // into what an endless repeat would hear.
    std::vector<float> dl(n, 0.0f), dr(n, 0.0f);
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned index from going below zero: with n 10, a delay of
            // 3 and i 1 this reads frame 8.
            const std::size_t from = (i + n - delayFrames % n) % n;
            dl[i] = bus.right[from] + feedback * dr[from];
            dr[i] = bus.left[from] + feedback * dl[from];
        }
    // Added only now, because the passes above must keep reading the dry bus.
    for (std::size_t i = 0; i < n; ++i) {
        bus.left[i] += wet * dl[i];
        bus.right[i] += wet * dr[i];
    }
}

Levels levels(const std::vector<float>& samples) {
    Levels l;
    double sum = 0;
    for (float v : samples) {
        l.peak = std::max(l.peak, std::abs(v));
        sum += double(v) * v;
    }
    if (!samples.empty()) l.rms = float(std::sqrt(sum / double(samples.size())));
    return l;
}

Levels levels(const Stereo& bus) {
    const Levels a = levels(bus.left), b = levels(bus.right);
    // Averages the mean squares, not the rms values, to get the rms over both sides together.
    return {std::max(a.peak, b.peak), float(std::sqrt(0.5 * (a.rms * a.rms + b.rms * b.rms)))};
}

void master(Stereo& bus, float rms, float peak) {
    const Levels now = levels(bus);
    if (now.rms <= 0 || now.peak <= 0) return;
    // From rms 0.1 and peak 0.5 towards 0.2 and 0.8 the ratios are 2 and 1.6, so the gain is 1.6
    // and the rms stops at 0.16.
    const float gain = std::min(rms / now.rms, peak / now.peak);
    for (std::size_t i = 0; i < bus.frames(); ++i) {
        bus.left[i] *= gain;
        bus.right[i] *= gain;
    }
}

void normalise(Mono& sound, float peak) {
    const Levels now = levels(sound);
    if (now.peak <= 0) return;
    for (float& v : sound) v *= peak / now.peak;
}

std::shared_ptr<AudioClip> toClip(const Stereo& bus) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kRate;
    clip->channels = 2;
    clip->samples.resize(bus.frames() * 2);
    for (std::size_t i = 0; i < bus.frames(); ++i) {
        clip->samples[2 * i] = bus.left[i];
        clip->samples[2 * i + 1] = bus.right[i];
    }
    return clip;
}

std::shared_ptr<AudioClip> toClip(const Mono& sound) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kRate;
    clip->channels = 1;
    clip->samples = sound;
    return clip;
}

}  // namespace sp::music
