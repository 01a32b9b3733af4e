/*
 * Keeps a source's play state on the game side and posts matching commands to the mixer. Enabling
 * fetches the audio system and a fresh group id; the clip and the one-shots then play as separate
 * voices in that group, so one group gain covers them. advance() runs the clocks and ends voices
 * whose time is up. Nothing is read back from the mixer: isPlaying() and time() answer from the
 * state here alone.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_);
    t.field("volume", &AudioSource::volume_);
    t.field("loop", &AudioSource::loop_);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("music", &AudioSource::music);
    t.op("Play", &AudioSource::Play);
    t.op("Stop", &AudioSource::Stop);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the clip it already has leaves playback undisturbed.
    if (clip == clip_) return;
    if (playing_) {
        // Only the main voice ends here. One-shots go on, and the new clip waits for a play()
        // call.
        playing_ = false;
        time_ = 0;
        if (system_) system_->mixer().stop(voice_);
    }
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    // std::clamp lets NaN through, so it has to be turned away before it reaches the mixer's gain.
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGain();
}

void AudioSource::applyGain() {
    if (system_) system_->mixer().setGroupGain(group_, volume_ * system_->channelVolume(music));
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (system_ && playing_) system_->mixer().setLoop(voice_, loop);
}

void AudioSource::onEnable() {
    system_ = world().system<AudioSystem>();
    if (!system_) {
        logError("AudioSource on " + object().name() + ": this world has no audio system");
        return;
    }
    system_->add(*this);
    group_ = system_->newId();
    // describe() binds volume_ itself, so a loaded value has not passed through setVolume(). A
    // loaded 1.5 becomes 1, and so does NaN.
    volume_ = std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 1.0f;  // as loaded
    applyGain();
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
    // Comes first because it posts its stops through system_, which is cleared last.
    stop();
    if (system_) {
        system_->mixer().removeGroup(group_);
        system_->remove(*this);
    }
    system_ = nullptr;
}

bool AudioSource::canPlay(const char* what) {
    if (system_ && isActiveAndEnabled()) return true;
    logError(std::string("AudioSource on ") + object().name() + ": cannot " + what +
             " while the source is disabled or its object inactive");
    return false;
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    Mixer& m = system_->mixer();
    // The old voice must be stopped before voice_ is overwritten below, since its id is the only
    // handle on it.
    if (playing_) m.stop(voice_);
    playing_ = false;
    time_ = 0;
    // The state is already reset here, so a missing or empty clip leaves the source stopped.
    if (!clip_ || clip_->frames() == 0) return;
    voice_ = system_->newId();
    playing_ = true;
    m.play(voice_, group_, clip_, 1.0f, loop_);
}

void AudioSource::stop() {
    if (system_) {
        if (playing_) system_->mixer().stop(voice_);
        for (const Shot& s : shots_) system_->mixer().stop(s.voice);
    }
    playing_ = false;
    time_ = 0;
    shots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        logError("AudioSource on " + object().name() + ": one-shot without a clip");
        return;
    }
    if (!canPlay("play a one-shot") || clip->frames() == 0) return;
    const std::uint64_t voice = system_->newId();
    // Scales above 1 are kept, negative ones become 0, and NaN or infinity counts as 1.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    system_->mixer().play(voice, group_, clip, scale, false);
    shots_.push_back({voice, double(clip->length())});
}

void AudioSource::advance(double seconds) {
    if (playing_) {
        time_ += seconds;
        const double length = clip_->length();
        if (time_ >= length) {
            if (loop_) {
                // With a 2 s clip, 2.1 s wraps to 0.1. fmod also copes with a frame that spans
                // several loops.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0;
                // The mixer ends the voice by itself; this keeps the two in step either way.
                system_->mixer().stop(voice_);
            }
        }
    }
    for (Shot& s : shots_) s.remaining -= seconds;
    std::erase_if(shots_, [&](const Shot& s) {
        if (s.remaining > 0) return false;
        // If the mixer has already dropped the voice, this stop finds nothing to erase.
        system_->mixer().stop(s.voice);
        return true;
    });
}

}  // namespace sp
