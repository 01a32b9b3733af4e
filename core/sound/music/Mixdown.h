#pragma once
#include <memory>
#include <vector>

#include "core/sound/music/Instruments.h"
#include "platform/audio/AudioClip.h"

namespace sp::music {

// A stereo bus being mixed: left and right frames.
struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }

    // Adds `sound` from frame `at`, `pan` from -1 (left) to 1 (right). With `wrap`, what runs
    // past the end comes in again at the start, so a loop's last notes ring into its first.
    void add(const Mono& sound, std::size_t at, float gain, float pan, bool wrap);
    void mix(const Stereo& other, float gain);
};

// A ping-pong echo applied round a loop: the bus is treated as endless, so the echoes of the
// last beats sound over the first ones and the loop joins without a seam.
void loopEcho(Stereo& bus, std::size_t delayFrames, float feedback, float wet);

struct Levels {
    float peak = 0;  // largest magnitude of a sample
    float rms = 0;   // root mean square over the whole sound
};
Levels levels(const std::vector<float>& samples);
Levels levels(const Stereo& bus);

// Scales the bus so its loudness reaches `rms` unless that would take a peak past `peak`.
void master(Stereo& bus, float rms, float peak);
// Scales a one-shot so its peak is `peak`.
void normalise(Mono& sound, float peak);

std::shared_ptr<AudioClip> toClip(const Stereo& bus);
std::shared_ptr<AudioClip> toClip(const Mono& sound);

}  // namespace sp::music
