#pragma once
#include <string_view>
#include <vector>

namespace sp::music {

// A note of a written part: when (in beats from the start of the piece), how long, which
// pitch (MIDI number; 60 is middle C).
struct Note {
    double beat;
    double beats;
    int midi;
};

// A part written as text, one token per note: "E5:1" (E in octave 5 for a beat), "F#4:.5",
// "Bb3:2", "r:1" (a rest). Notes follow one another from `startBeat`.
std::vector<Note> part(std::string_view text, double startBeat = 0);
// The beats a written part lasts.
double partBeats(std::string_view text);

// A chord by name: "C", "Am", "G7", "F#m", "Bb", "Edim", "Dsus4"; its notes from the root in
// `octave` upwards (root position).
std::vector<int> chord(std::string_view name, int octave);
// The chord's root in `octave`.
int chordRoot(std::string_view name, int octave);

}  // namespace sp::music
