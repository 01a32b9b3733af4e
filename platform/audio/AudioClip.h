#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

// A sound held in memory: float samples in -1..1, interleaved when stereo. Clips are made by
// our own synthesiser (Synth.h) or read from WAV files we made; the mixer resamples any rate
// to the device's.
struct AudioClip {
    static constexpr std::string_view kAssetType = "AudioClip";

    std::string name;
    int sampleRate = 48000;  // frames per second
    int channels = 1;        // 1 or 2
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    // Seconds.
    float length() const { return sampleRate > 0 ? float(double(frames()) / sampleRate) : 0.0f; }

    static std::shared_ptr<AudioClip> fromPcm16(std::string name, int sampleRate, int channels,
                                                const std::int16_t* pcm, std::size_t count);
};

}  // namespace sp
