/*
 * Builds three looping tunes from chord names, note text and drum patterns written in the code.
 * Each tune makes its own Band with a tempo and a length of 64 beats, or sixteen four-beat bars,
 * plays its parts into the lead, harmony, bass and drum buses, and calls finish last to get the
 * clip. The parts line up only through beat positions, so a change to the number of chords or bars
 * has to be carried through the melody, the loops and the Band's length.
 */
#include "core/sound/music/ParkMusic.h"

#include <string>
#include <vector>

#include "core/sound/music/Band.h"

namespace sp::music {

namespace {
// The harmony under a piece: one chord a bar, bass and strums in the given patterns.
void comp(Band& band, const std::vector<const char*>& chords, int passes, float strumGain,
          float padGain) {
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t bar = 0; bar < chords.size(); ++bar) {
            // The pass carries the bar count on across repeats: with 8 chords, bar 2 of pass 1
            // starts at beat 40.
            const double b = 4.0 * double(bar + pass * chords.size());
            const char* c = chords[bar];
            if (strumGain > 0)  // off-beat strums: the easy lilt of a summer afternoon
                for (double off : {0.5, 1.5, 2.5, 3.5}) band.strum(c, 4, b + off, 0.4, strumGain);
            // A pad sounds half a second beyond its four beats, fading while the next chord swells
            // in, so the changes overlap. A gain of zero skips the layer and the work of making
            // it.
            if (padGain > 0)
                for (int note : chord(c, 4))
                    band.hit(band.harmony, pad(midiHz(note), band.seconds(4)), b, padGain, 0);
        }
}
}  // namespace

std::shared_ptr<AudioClip> parkTune() {
    const std::vector<const char*> chords = {"C", "Am", "F",  "G",  "C", "Am", "Dm", "C",
                                             "F", "G",  "Em", "Am", "F", "G",  "C",  "G7"};
    const char* melody =
        "E5:1 G5:1 C6:1.5 B5:.5 | A5:1 E5:1 C5:2 | F5:1 A5:1 C6:1 A5:1 | G5:1.5 F5:.5 E5:1 D5:1 |"
        "E5:1 G5:1 C6:1.5 D6:.5 | E6:1 D6:1 C6:1 A5:1 | F5:1 A5:1 G5:1 B5:1 | C6:3 r:1 |"
        "A5:.5 A5:.5 C6:1 A5:1 F5:1 | G5:.5 G5:.5 B5:1 D6:1 B5:1 | G5:1 E5:1 B5:1 G5:1 |"
        "A5:1.5 B5:.5 C6:1 E6:1 | F6:1 E6:1 D6:1 C6:1 | B5:1 C6:1 D6:2 | E6:1 C6:1 G5:1 E5:1 |"
        "F5:1 D5:1 B4:1 G4:1";
    Band band(112, 4.0 * double(chords.size()));
    band.play(band.lead, part(melody), 0.6f, 0.15f, marimba);
    // The second half sings along an octave down on a flute.
    std::vector<Note> answer = part(melody);
    // Note beats count from the start of the tune, so dropping those before 32 leaves the rest in
    // place, from the ninth bar on.
    std::erase_if(answer, [](const Note& n) { return n.beat < 32; });
    for (Note& n : answer) n.midi -= 12;
    band.play(band.lead, answer, 0.22f, -0.3f, flute);
    comp(band, chords, 1, 0.28f, 0.0f);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double b = 4.0 * double(bar);
        // Roots below 40 go up an octave, which keeps the bass out of the lowest range: 36 becomes
        // 48, while 43 stays.
        const int root = chordRoot(chords[bar], 2) + (chordRoot(chords[bar], 2) < 40 ? 12 : 0);
        // Root, fifth, octave, fifth: seven semitones up is a fifth over major and minor chords
        // alike. The four lengths fill the bar.
        const std::vector<Note> line = {
            {b, 1.5, root}, {b + 1.5, 0.5, root + 7}, {b + 2, 1, root + 12}, {b + 3, 1, root + 7}};
        band.play(band.bass, line, 0.42f, 0.0f, bass);
        for (double beat : {0.0, 2.0}) band.hit(band.drums, kick(), b + beat, 0.6f, 0);
        for (double beat : {1.0, 3.0})
            band.hit(band.drums, clap(std::uint32_t(bar)), b + beat, 0.3f, 0.1f);
        // Eighth notes with the off-beats louder; bar * 8 + e gives each stroke its own seed, so
        // the noise is not the same burst repeated.
        for (int e = 0; e < 8; ++e)
            band.hit(band.drums, shaker(std::uint32_t(bar * 8 + e)), b + 0.5 * e,
                     e % 2 ? 0.28f : 0.16f, 0.4f);
    }
    return band.finish(0.75f, 0.22f);
}

std::shared_ptr<AudioClip> menuTune() {
    const std::vector<const char*> chords = {"G", "Em", "C", "D", "G", "Em", "Am", "D"};
    const char* melody =
        "B4:1 D5:1 G5:1 F#5:.5 E5:.5 | D5:1 B4:1 G4:2 | C5:1 E5:1 G5:1 E5:1 | F#5:1.5 E5:.5 D5:2 |"
        "B4:1 D5:1 G5:1 A5:1 | B5:1 A5:.5 G5:.5 E5:2 | C5:1 E5:1 D5:1 F#5:1 | G5:3 r:1";
    Band band(92, 64);
    band.play(band.lead, part(melody), 0.5f, 0.2f, bell);
    // The second time round a string joins in a sixth below, as a friend humming along.
    std::vector<Note> second = part(melody, 32);
    // The flute's notes are a separate copy from the bell's, since this shift must not reach the
    // repeat of the tune itself.
    for (Note& n : second) n.midi -= 9;
    std::vector<Note> again = part(melody, 32);
    band.play(band.lead, again, 0.45f, 0.2f, bell);
    band.play(band.lead, second, 0.18f, -0.35f, flute);
    comp(band, chords, 2, 0.0f, 0.12f);
    for (int bar = 0; bar < 16; ++bar) {
        const double b = 4.0 * bar;
        const char* c = chords[std::size_t(bar) % chords.size()];
        const int root = chordRoot(c, 2) + (chordRoot(c, 2) < 40 ? 12 : 0);
        band.play(band.bass, std::vector<Note>{{b, 2, root}, {b + 2, 2, root + 7}}, 0.45f, 0, bass);
        // Bars count from zero, so the shaker enters at beat 32, together with the flute.
        if (bar >= 8)
            for (int e = 0; e < 8; ++e)
                band.hit(band.drums, shaker(std::uint32_t(100 + bar * 8 + e)), b + 0.5 * e,
                         e % 2 ? 0.22f : 0.12f, 0.3f);
    }
    return band.finish(1.5f, 0.3f);
}

std::shared_ptr<AudioClip> rideTune() {
    const std::vector<const char*> chords = {"Am", "F", "C", "G", "Am", "F", "G", "E"};
    const char* melody =
        "A4:.5 C5:.5 E5:.5 A5:.5 G5:.5 E5:.5 C5:.5 E5:.5 | F5:1 E5:.5 F5:.5 A5:1 C6:1 |"
        "G5:.5 E5:.5 C5:.5 E5:.5 G5:1 C6:1 | B5:1 A5:.5 G5:.5 D5:2 |"
        "A5:.5 B5:.5 C6:.5 A5:.5 E6:1 C6:1 | D6:.5 C6:.5 A5:.5 F5:.5 C6:1 A5:1 |"
        "B5:.5 C6:.5 D6:.5 B5:.5 G5:1 B5:1 | G#5:1 B5:1 E6:2";
    Band band(138, 64);
    band.play(band.lead, part(melody), 0.42f, 0.1f, lead);
    std::vector<Note> high = part(melody, 32);
    band.play(band.lead, high, 0.38f, 0.1f, lead);
    // Shifted only after the lead has played these notes, so the bell doubles the repeat an octave
    // higher.
    for (Note& n : high) n.midi += 12;
    band.play(band.lead, high, 0.16f, -0.25f, bell);
    for (int bar = 0; bar < 16; ++bar) {
        const double b = 4.0 * bar;
        const char* c = chords[std::size_t(bar) % chords.size()];
        const int root = chordRoot(c, 2) + (chordRoot(c, 2) < 40 ? 12 : 0);
        std::vector<Note> drive;
        for (int e = 0; e < 8; ++e) drive.push_back({b + 0.5 * e, 0.45, root + (e % 2 ? 12 : 0)});
        band.play(band.bass, drive, 0.45f, 0, bass);
        // The harmony ripples up and down the chord in eighths.
        const std::vector<int> notes = chord(c, 4);
        for (int e = 0; e < 8; ++e) {
            // The index goes 0 1 2 3 3 2 1 0, and the remainder wraps it for shorter chords: three
            // notes give 0 1 2 0 0 2 1 0.
            const int note = notes[std::size_t(e < 4 ? e : 7 - e) % notes.size()];
            band.hit(band.harmony,
                     pluck(midiHz(note), band.seconds(0.5), std::uint32_t(bar * 8 + e)),
                     b + 0.5 * e, 0.22f, e % 2 ? 0.3f : -0.3f);
        }
        for (int beat = 0; beat < 4; ++beat) band.hit(band.drums, kick(), b + beat, 0.7f, 0);
        for (double beat : {1.0, 3.0})
            band.hit(band.drums, snare(std::uint32_t(bar)), b + beat, 0.45f, 0.05f);
        // Off-beat shakes are longer as well as louder, 0.09 s against 0.04.
        for (int e = 0; e < 8; ++e)
            band.hit(band.drums, shaker(std::uint32_t(300 + bar * 8 + e), e % 2 ? 0.09f : 0.04f),
                     b + 0.5 * e, e % 2 ? 0.35f : 0.15f, 0.35f);
    }
    return band.finish(0.75f, 0.18f);
}

}  // namespace sp::music
