#include "platform/audio/AudioClip.h"

namespace sp {

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::string name, int sampleRate, int channels,
                                                const std::int16_t* pcm, std::size_t count) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples.resize(count);
    // 32768 so that the most negative sample lands exactly on -1.
    for (std::size_t i = 0; i < count; ++i) clip->samples[i] = float(pcm[i]) / 32768.0f;
    return clip;
}

}  // namespace sp
