/*
 * Turns posted commands into mixed blocks of sound. The control methods only append to the inbox;
 * run() takes them in, in posted order, before it touches a voice, so a change is heard from the
 * next block on. render() and advance() share run(), so voices move and end alike with or without
 * output. The recording has a lock of its own, apart from the inbox's.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace sp {

void Mixer::post(Command c) {
    std::lock_guard lock(inboxLock_);
    inbox_.push_back(std::move(c));
}

void Mixer::play(std::uint64_t voice, std::uint64_t group, std::shared_ptr<const AudioClip> clip,
                 float gain, bool loop) {
    // run() relies on this: it subtracts 1 from the frame count, which would wrap round for an
    // empty clip.
    if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return;
    post({Op::Play, voice, group, std::move(clip), gain, loop});
}
void Mixer::stop(std::uint64_t voice) { post({Op::Stop, voice}); }
void Mixer::stopGroup(std::uint64_t group) { post({Op::StopGroup, group}); }
void Mixer::setGroupGain(std::uint64_t group, float gain) {
    post({Op::GroupGain, group, 0, {}, gain});
}
void Mixer::setLoop(std::uint64_t voice, bool loop) { post({Op::Loop, voice, 0, {}, 0, loop}); }
void Mixer::setMasterGain(float gain) { post({Op::Master, 0, 0, {}, gain}); }
void Mixer::removeGroup(std::uint64_t group) { post({Op::RemoveGroup, group}); }

std::size_t Mixer::pendingCommands() const {
    std::lock_guard lock(inboxLock_);
    return inbox_.size();
}

void Mixer::takeCommands() {
    {
        std::lock_guard lock(inboxLock_);
        // The swap takes the whole batch at once, so the lock is not held while commands are
        // carried out. taking_ was emptied last time, so the inbox gets back an empty vector.
        taking_.swap(inbox_);
    }
    for (Command& c : taking_) {
        switch (c.op) {
            case Op::Play: {
                // Playing an id that is still sounding replaces that voice, so ids stay unique in
                // voices_.
                std::erase_if(voices_, [&](const Voice& v) { return v.id == c.id; });
                // A 44100 Hz clip in a 48000 Hz mix moves 0.91875 clip frames per output frame.
                const double step = double(c.clip->sampleRate) / sampleRate_;
                voices_.push_back({c.id, c.group, std::move(c.clip), 0.0, step, c.value, c.loop});
                break;
            }
            case Op::Stop:
                std::erase_if(voices_, [&](const Voice& v) { return v.id == c.id; });
                break;
            case Op::StopGroup:
                // The group's gain stays, so voices started in it later still use it.
                std::erase_if(voices_, [&](const Voice& v) { return v.group == c.id; });
                break;
            case Op::RemoveGroup:
                std::erase_if(voices_, [&](const Voice& v) { return v.group == c.id; });
                // Sources take a new group id each time they are enabled, so without this the map
                // would keep growing.
                groupGain_.erase(c.id);
                break;
            case Op::GroupGain: groupGain_[c.id] = c.value; break;
            case Op::Loop:
                for (Voice& v : voices_)
                    if (v.id == c.id) v.loop = c.loop;
                break;
            case Op::Master: master_ = c.value; break;
        }
    }
    taking_.clear();
}

void Mixer::render(float* out, int frames) { run(out, frames); }

void Mixer::run(float* out, int frames) {
    takeCommands();
    if (out) std::fill(out, out + std::size_t(std::max(0, frames)) * kChannels, 0.0f);
    for (Voice& v : voices_) {
        const AudioClip& clip = *v.clip;
        const auto length = double(clip.frames());
        const auto last = clip.frames() - 1;
        if (!out) {
            v.position += v.step * frames;
            // A finished voice is parked at its length, which the erase below looks for. A looping
            // 1000-frame clip at 1003 goes back to 3.
            if (v.position >= length) v.position = v.loop ? std::fmod(v.position, length) : length;
            continue;
        }
        auto it = groupGain_.find(v.group);
        // Worked out once per block. A group with no gain set counts as 1.
        const float gain = v.gain * master_ * (it == groupGain_.end() ? 1.0f : it->second);
        const float* s = clip.samples.data();
        const int ch = clip.channels;
        for (int i = 0; i < frames && v.position < length; ++i) {
            // Linear interpolation between neighbouring frames; exact when the rates match.
            const auto i0 = std::size_t(v.position);
            // At position 2.25 the result is three quarters of frame 2 and one quarter of frame 3.
            const float frac = float(v.position - double(i0));
            std::size_t i1 = i0 + 1;
            // After the last frame a loop blends into its first one, which keeps the seam smooth;
            // otherwise the last frame is held.
            if (i1 > last) i1 = v.loop ? 0 : last;
            for (int c = 0; c < kChannels; ++c) {
                // A mono clip feeds the same sample to both sides.
                const int from = ch == 1 ? 0 : c;
                const float a = s[i0 * std::size_t(ch) + std::size_t(from)];
                const float b = s[i1 * std::size_t(ch) + std::size_t(from)];
                out[std::size_t(i) * kChannels + std::size_t(c)] += gain * (a + (b - a) * frac);
            }
            v.position += v.step;
            if (v.position >= length && v.loop) v.position = std::fmod(v.position, length);
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= double(v.clip->frames()); });
    if (!out) return;
    const std::size_t count = std::size_t(std::max(0, frames)) * kChannels;
    // Clipped only after all voices are summed: 0.8 and 0.5 make 1.3, which becomes 1.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    std::lock_guard lock(recordLock_);
    if (recording_) recorded_.insert(recorded_.end(), out, out + count);
}

void Mixer::startRecording() {
    std::lock_guard lock(recordLock_);
    recording_ = true;
    // Drops anything left from an earlier recording.
    recorded_.clear();
}

std::vector<float> Mixer::stopRecording() {
    std::lock_guard lock(recordLock_);
    recording_ = false;
    return std::move(recorded_);
}

bool Mixer::recording() const {
    std::lock_guard lock(recordLock_);
    return recording_;
}

}  // namespace sp
