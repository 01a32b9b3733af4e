#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SlotList.h"

#include "platform/audio/Mixer.h"
#include "platform/core/WorldSystem.h"

namespace sp {

class AudioSource;
class SdlAudioDevice;
class World;

// The world's sound: the global volume, the audio sources' play clocks and the mixer. Play
// state lives here on the game thread and moves on with the world's frames (unscaled time, so
// music goes on while the game is paused), the same with a device or without one; the device,
// when open, only turns the mixer's voices into sound.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World* world, int sampleRate = 48000);
    ~AudioSystem() override;

    // The global volume, 0..1 (the game halves it while paused).
    float volume() const { return volume_; }
    void setVolume(float volume);

    // The player's volumes for the two channels, 0..1: music (sources marked music) and every
    // other sound. They multiply each source's own volume, under the global volume.
    float channelVolume(bool music) const { return music ? musicVolume_ : soundVolume_; }
    void setChannelVolume(bool music, float volume);

    // Opens the sound card; without one, says so in one info line and goes on headless.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const { return device_ != nullptr; }

    Mixer& mixer() { return mixer_; }

    // Keeps everything the game plays from now on, with a sound card or without one (then
    // the mix is made on the frame clock, exactly as a card would have pulled it).
    void startRecording();
    // Writes what was kept since startRecording as a 16-bit stereo WAV file; false with
    // `error` when it cannot.
    bool writeRecording(const std::string& path, std::string& error);

    // For AudioSource.
    std::uint64_t newId() { return nextId_++; }
    void add(AudioSource& source);
    void remove(AudioSource& source);

    void beginFrame() override;

private:
    World* world_;
    Mixer mixer_;
    std::unique_ptr<SdlAudioDevice> device_;
    static int& slotOf(AudioSource& s);
    SlotList<AudioSource> sources_{&slotOf};
    float volume_ = 1;
    float musicVolume_ = 1, soundVolume_ = 1;
    std::uint64_t nextId_ = 1;
    double headlessFrames_ = 0;   // output frames owed to the headless mixer clock
    std::vector<float> scratch_;  // a headless frame's mix while recording
};

// The running world's audio system; a detached one (volume only) when the world has none.
AudioSystem& audio();

}  // namespace sp
