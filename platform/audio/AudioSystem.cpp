/*
 * Moves the sources' play clocks on each frame and, while no device is open, drives the mixer from
 * the same clock. The global volume reaches the mixer as its master gain, while the channel
 * volumes get there inside each source's group gain. With a device open, the mixing is left to its
 * callback and beginFrame() only advances the sources.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/Wav.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sp {

AudioSystem::AudioSystem(World* world, int sampleRate) : world_(world), mixer_(sampleRate) {}

AudioSystem::~AudioSystem() {
    // Closing waits for a running callback, so no audio thread is using mixer_ when it is
    // destroyed.
    closeDevice();
    // Sources outliving the system (a test's world torn down in an odd order) must not call in.
    for (AudioSource* s : sources_.take()) s->system_ = nullptr;
}

void AudioSystem::setVolume(float volume) {
    if (!std::isfinite(volume)) {
        logError("global volume " + std::to_string(volume) + " refused: it must be a number");
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    mixer_.setMasterGain(volume_);
}

void AudioSystem::setChannelVolume(bool music, float volume) {
    if (!std::isfinite(volume)) return;
    (music ? musicVolume_ : soundVolume_) = std::clamp(volume, 0.0f, 1.0f);
    // The mixer holds only the finished product, so each source has to send its own again: volume
    // 0.5 on a channel at 0.4 gives 0.2.
    for (AudioSource* s : sources_) s->applyGain();
}

bool AudioSystem::openDevice() {
    if (device_) return true;
    std::string error;
    device_ = SdlAudioDevice::open(mixer_, error);
    if (!device_) logInfo("audio: no sound device (" + error + "); playing silently");
    return device_ != nullptr;
}

void AudioSystem::closeDevice() { device_.reset(); }

int& AudioSystem::slotOf(AudioSource& s) { return s.systemSlot_; }

void AudioSystem::add(AudioSource& source) { sources_.add(source); }

void AudioSystem::remove(AudioSource& source) { sources_.remove(source); }

void AudioSystem::beginFrame() {
    if (!world_) return;
    const float dt = world_->time().unscaledDeltaTime();
    sources_.compact();
    for (AudioSource* s : sources_) s->advance(dt);  // advancing never adds or removes sources
    if (!device_) {
        // Without a card the voices still run on the frame clock, so they end when they would.
        headlessFrames_ += double(dt) * mixer_.sampleRate();
        // Only whole frames are mixed and the fraction is carried over. At 48000 Hz a 1/256 s
        // frame owes 187.5, so the mixer gets 187 and then 188. The cap keeps the conversion
        // within int.
        const auto whole = int(std::min(headlessFrames_, 1e9));
        headlessFrames_ -= whole;
        if (mixer_.recording()) {
            scratch_.resize(std::size_t(whole) * Mixer::kChannels);
            mixer_.render(scratch_.data(), whole);
        } else {
            mixer_.advance(whole);
        }
    }
}

void AudioSystem::startRecording() { mixer_.startRecording(); }

bool AudioSystem::writeRecording(const std::string& path, std::string& error) {
    AudioClip clip;
    clip.name = path;
    clip.sampleRate = mixer_.sampleRate();
    clip.channels = Mixer::kChannels;
    // The samples are moved out here, so the recording has ended even if writing the file then
    // fails.
    clip.samples = mixer_.stopRecording();
    return writeWav(path, clip, WavFormat::Pcm16, error);
}

AudioSystem& audio() {
    if (World* w = World::current())
        if (AudioSystem* a = w->system<AudioSystem>()) return *a;
    // Created on the first call that needs it and shared from then on. With a null world its
    // beginFrame() returns at once.
    static AudioSystem detached(nullptr);
    return detached;
}

}  // namespace sp
