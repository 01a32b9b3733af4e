/*
 * Turns music written as text into timed notes, and chord names into MIDI numbers. A part is cut
 * into tokens at spaces, newlines and bar signs; each token is parsed at a running beat, which its
 * own length then moves on. Notes and chords share one parser for the letter and its accidentals.
 * A malformed token throws, so no partly read part is returned.
 */
#include "core/sound/music/Score.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace sp::music {

namespace {
// Semitones above C of a note letter with its sharps and flats; advances `i` past them.
int pitchClass(std::string_view s, std::size_t& i) {
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (i >= s.size() || s[i] < 'A' || s[i] > 'G')
        throw std::invalid_argument("a note starts with A to G: " + std::string(s));
    int pc = kLetters[s[i] - 'A'];
    // Accidentals add up and the sum is not wrapped into 0 to 11, so Cb gives -1 and Cb4 becomes
    // 12 * 5 - 1 = 59, just below middle C.
    for (++i; i < s.size() && (s[i] == '#' || s[i] == 'b'); ++i) pc += s[i] == '#' ? 1 : -1;
    return pc;
}

double number(std::string_view s) {
    std::string text(s);
    if (!text.empty() && text[0] == '.') text = "0" + text;
    std::size_t used = 0;
    const double v = std::stod(text, &used);
    // std::stod stops at the first character it cannot use, so the count catches trailing text:
    // "1x" uses 1 of 2 characters and throws.
    if (used != text.size() || v <= 0) throw std::invalid_argument("a length in beats: " + text);
    return v;
}

Note token(std::string_view t, double beat) {
    const std::size_t colon = t.find(':');
    if (colon == std::string_view::npos)
        throw std::invalid_argument("a note is NAME:BEATS: " + std::string(t));
    const double beats = number(t.substr(colon + 1));
    const std::string_view name = t.substr(0, colon);
    // A rest keeps its length but has pitch -1, the mark by which part() leaves it out.
    if (name == "r") return {beat, beats, -1};
    std::size_t i = 0;
    const int pc = pitchClass(name, i);
    int octave = 0;
    auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // The number must reach the end of the name, so both "C" and "C4x" are refused.
    if (ec != std::errc() || end != name.data() + name.size())
        throw std::invalid_argument("a note names its octave: " + std::string(t));
    return {beat, beats, 12 * (octave + 1) + pc};
}

template <class F>
void eachToken(std::string_view text, F f) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|') ++j;
        if (j > i) f(text.substr(i, j - i));
        i = j;
    }
}
}  // namespace

std::vector<Note> part(std::string_view text, double startBeat) {
    std::vector<Note> notes;
    double beat = startBeat;
    eachToken(text, [&](std::string_view t) {
        Note n = token(t, beat);
        // The beat moves on before rests are dropped: "C4:1 r:1 E4:1" gives notes at beats 0 and
        // 2, and partBeats gives 3.
        beat += n.beats;
        if (n.midi >= 0) notes.push_back(n);
    });
    return notes;
}

double partBeats(std::string_view text) {
    double beats = 0;
    eachToken(text, [&](std::string_view t) { beats += token(t, 0).beats; });
    return beats;
}

int chordRoot(std::string_view name, int octave) {
    std::size_t i = 0;
    return 12 * (octave + 1) + pitchClass(name, i);
}

std::vector<int> chord(std::string_view name, int octave) {
    std::size_t i = 0;
    const int root = 12 * (octave + 1) + pitchClass(name, i);
    // Flats were already taken with the root, so "Bb" leaves an empty kind (major) and "F#m7"
    // leaves "m7".
    const std::string_view kind = name.substr(i);
    if (kind.empty()) return {root, root + 4, root + 7};
    if (kind == "m") return {root, root + 3, root + 7};
    if (kind == "7") return {root, root + 4, root + 7, root + 10};
    if (kind == "m7") return {root, root + 3, root + 7, root + 10};
    if (kind == "maj7") return {root, root + 4, root + 7, root + 11};
    if (kind == "dim") return {root, root + 3, root + 6};
    if (kind == "sus4") return {root, root + 5, root + 7};
    throw std::invalid_argument("an unknown chord: " + std::string(name));
}

}  // namespace sp::music
