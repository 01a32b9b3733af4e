#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sp {

// Mixes the playing voices into interleaved stereo float frames. The game thread posts
// commands; the device's callback (another thread) takes them in at the start of each block
// and mixes, so the two only share the command inbox, under a lock held for a swap.
// A voice belongs to a group (its audio source), whose gain scales all its voices; the master
// gain is the global volume. The sum is clipped to -1..1.
class Mixer {
public:
    static constexpr int kChannels = 2;
    explicit Mixer(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }

    // Game thread.
    void play(std::uint64_t voice, std::uint64_t group, std::shared_ptr<const AudioClip> clip,
              float gain, bool loop);
    void stop(std::uint64_t voice);
    void stopGroup(std::uint64_t group);
    void setGroupGain(std::uint64_t group, float gain);
    void setLoop(std::uint64_t voice, bool loop);
    void setMasterGain(float gain);
    // Stops the group's voices and forgets its gain.
    void removeGroup(std::uint64_t group);

    // Mixing thread. `out` holds frames * kChannels floats.
    void render(float* out, int frames);
    // Moves every voice on by `frames` without producing sound: the headless twin's clock.
    void advance(int frames) { run(nullptr, frames); }
    // Voices still sounding after the last render or advance; read it only where nothing else
    // mixes (headless, tests), since the voices belong to the mixing thread.
    std::size_t voiceCount() const { return voices_.size(); }
    // Commands waiting to be taken in.
    std::size_t pendingCommands() const;

    // Any thread. While recording, a copy of every block mixed (interleaved stereo, after the
    // master gain and the clip to -1..1) is kept, to hear what the game played.
    void startRecording();
    // Ends the recording and hands over what was kept.
    std::vector<float> stopRecording();
    bool recording() const;

private:
    enum class Op { Play, Stop, StopGroup, GroupGain, Loop, Master, RemoveGroup };
    struct Command {
        Op op;
        std::uint64_t id = 0;  // voice or group
        std::uint64_t group = 0;
        std::shared_ptr<const AudioClip> clip{};
        float value = 0;
        bool loop = false;
    };
    struct Voice {
        std::uint64_t id, group;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in the clip's frames
        double step = 1;      // clip frames per output frame
        float gain = 1;
        bool loop = false;
    };
    void post(Command c);
    void takeCommands();
    void run(float* out, int frames);

    const int sampleRate_;
    mutable std::mutex recordLock_;
    bool recording_ = false;
    std::vector<float> recorded_;
    mutable std::mutex inboxLock_;
    std::vector<Command> inbox_;
    std::vector<Command> taking_;  // reused, so the callback allocates only when it grows

    // Owned by the mixing thread.
    std::vector<Voice> voices_;
    std::unordered_map<std::uint64_t, float> groupGain_;
    float master_ = 1;
};

}  // namespace sp
