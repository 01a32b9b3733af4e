/*
 * Places notes on four buses of equal length, then echoes, mixes and masters them into one looping
 * clip. Beats are turned into frames by the tempo.
 */
#include "core/sound/music/Band.h"

#include <cmath>

namespace sp::music {

namespace {
// Loudness the game's music is mastered to, and the highest peak it may reach (about
// -16 dBFS and -1 dBFS): loud enough over the park's effects, never clipping.
constexpr float kMusicRms = 0.16f;
constexpr float kMusicPeak = 0.89f;
}  // namespace

// The other buses take their length from lead, so lead must be declared before them.
Band::Band(float beatsPerMinute, double beats)
    : lead(std::size_t(beats * 60.0 / beatsPerMinute * kRate)),
      harmony(lead.frames()),
      bass(lead.frames()),
      drums(lead.frames()),
      bpm_(beatsPerMinute),
      beats_(beats) {}

// Beats past the end wrap round: in a 16-beat loop, beat 17 lands on beat 1.
std::size_t Band::frameAt(double beat) const {
    return std::size_t(std::llround(beat * 60.0 / bpm_ * kRate)) % lead.frames();
}

// Timing and loudness vary by separate draws; a hit comes late, never early.
void Band::hit(Stereo& bus, const Mono& sound, double beat, float gain, float pan) {
    const double late = 0.004 * (looseness_.next() + 1.0);  // 0 to 8 ms
    const float touch = 1.0f + 0.08f * looseness_.next();
    bus.add(sound, frameAt(beat) + std::size_t(late * kRate), gain * touch, pan, true);
}

void Band::strum(std::string_view chordName, int octave, double beat, double beats, float gain) {
    const std::vector<int> notes = chord(chordName, octave);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        // Three notes sit at -0.35, 0 and 0.35; the max avoids dividing by zero for a single note.
        const float pan =
            -0.35f + 0.7f * float(k) / float(std::max<std::size_t>(1, notes.size() - 1));
        const Mono string = pluck(midiHz(notes[k]), seconds(beats), strings_++);
        // Each string starts about 12 ms after the one before.
        harmony.add(string, frameAt(beat) + k * std::size_t(0.012 * kRate), gain, pan, true);
    }
}

std::shared_ptr<AudioClip> Band::finish(float echoBeats, float echoWet) {
    // Done before mixing, so the echo touches the lead alone.
    loopEcho(lead, std::size_t(seconds(echoBeats) * kRate), 0.35f, echoWet);
    Stereo mix(lead.frames());
    mix.mix(lead, 1.0f);
    mix.mix(harmony, 0.8f);
    mix.mix(bass, 0.9f);
    mix.mix(drums, 0.7f);
    master(mix, kMusicRms, kMusicPeak);
    return toClip(mix);
}

}  // namespace sp::music
