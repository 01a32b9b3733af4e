#pragma once
#include <memory>
#include <string>

namespace sp {

class Mixer;

// The sound card, pulling blocks from a mixer on SDL's audio thread. Opening fails cleanly
// (no device, no driver, a headless machine) and says why.
class SdlAudioDevice {
public:
    static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer, std::string& error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

private:
    SdlAudioDevice() = default;
    unsigned device_ = 0;
};

}  // namespace sp
