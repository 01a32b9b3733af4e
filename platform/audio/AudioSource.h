#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Registry.h"

namespace sp {

class AudioSystem;

// Plays clips from a scene object. One clip plays at a time through play(); one-shots layer
// on top without touching it. A non-looping clip stops being "playing" once its length of
// (unscaled) time has passed in the world's frames, with a sound card or without one.
class AudioSource : public Component {
public:
    static constexpr std::string_view kTypeName = "AudioSource";
    static void describe(TypeBuilder<AudioSource>& t);

    // Starts (playOnAwake) whenever the component is enabled, as when its object appears.
    bool playOnAwake = true;
    // Plays on the music channel (the player's music volume) rather than the sounds channel.
    bool music = false;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops what was playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void setLoop(bool loop);

    void onEnable() override;
    void onDisable() override;

    // Plays the clip from the start, cutting whatever it was playing. Needs the component
    // enabled on an active object (an error line otherwise); without a clip it does nothing.
    void play();
    // Stops the clip and every one-shot.
    void stop();
    // The clip or any one-shot is sounding.
    bool isPlaying() const { return playing_ || !shots_.empty(); }
    // Seconds into the clip.
    double time() const { return time_; }
    // Plays `clip` once over whatever is playing, at this source's volume times `volumeScale`.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // Scene operations.
    void Play() { play(); }
    void Stop() { stop(); }

private:
    friend class AudioSystem;
    void advance(double seconds);
    // Its own volume times its channel's, to the mixer.
    void applyGain();
    bool canPlay(const char* what);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;

    AudioSystem* system_ = nullptr;  // while enabled
    int systemSlot_ = -1;            // its place in the system's list
    std::uint64_t group_ = 0;
    std::uint64_t voice_ = 0;
    bool playing_ = false;
    double time_ = 0;
    struct Shot {
        std::uint64_t voice;
        double remaining;
    };
    std::vector<Shot> shots_;
};

}  // namespace sp
