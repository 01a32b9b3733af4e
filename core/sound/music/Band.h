#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/sound/music/Instruments.h"
#include "core/sound/music/Mixdown.h"
#include "core/sound/music/Score.h"

namespace sp::music {

// Plays written parts into the buses of one looping piece: a lead, the harmony, the bass and
// the drums, each placed in the stereo field, then mixed and mastered into a clip.
class Band {
public:
    Band(float beatsPerMinute, double beats);

    std::size_t frameAt(double beat) const;
    float seconds(double beats) const { return float(beats * 60.0 / bpm_); }
    double beats() const { return beats_; }

    Stereo lead, harmony, bass, drums;

    // Plays `sound` on `bus` from `beat`; a little looseness of timing and touch keeps a
    // repeated figure from sounding machine-made.
    void hit(Stereo& bus, const Mono& sound, double beat, float gain, float pan);
    // Every note of a written part on one instrument.
    template <class Make>
    void play(Stereo& bus, const std::vector<Note>& notes, float gain, float pan, Make make) {
        for (const Note& n : notes)
            hit(bus, make(midiHz(n.midi), seconds(n.beats)), n.beat, gain, pan);
    }
    // A chord strummed low string to high, a few milliseconds apart.
    void strum(std::string_view chordName, int octave, double beat, double beats, float gain);

    // Mixes the buses, puts an echo on the lead, and masters the loop.
    std::shared_ptr<AudioClip> finish(float echoBeats, float echoWet);

private:
    float bpm_;
    double beats_;
    Noise looseness_{7};
    std::uint32_t strings_ = 1;
};

}  // namespace sp::music
