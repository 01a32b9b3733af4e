/*
 * Makes sounds by arithmetic as mono clips at kRate. named() looks a name up in a table of
 * recipes, or reads a frequency out of a "tone_" name, and the recipes call the generators above
 * it. Each generator starts from a silent clip of the right length and fills it in, with envelopes
 * or short fades so that the ends do not click. The noise is seeded, so a name gives the same
 * samples each time, but every call builds a new clip.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace sp::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// A negative length gives an empty clip, and the loops that fill clips then do nothing.
std::shared_ptr<AudioClip> blank(float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = kRate;
    c->channels = 1;
    c->samples.assign(std::size_t(std::max(0.0f, seconds) * kRate), 0.0f);
    return c;
}

float waveAt(Wave w, double phase) {  // phase in cycles
    // Taking off the floor leaves 0 <= p < 1 for negative phases as well: -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return float(std::sin(kTwoPi * p));
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
        case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Saw: return float(2 * p - 1);
    }
    return 0;
}

// Deterministic white noise, so every run makes the same splash.
struct Noise {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // Uses the top 24 bits, since the low bits of such a generator repeat quickly. They span 0
        // to just under 2 after the division, so the result lies in -1..1 with 1 itself left out.
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 and 57 gives 220.
float midiHz(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

void fadeEnds(AudioClip& c, float seconds) {
    // Limited to half the clip so that the two ramps never overlap. With n = 4 the gains from each
    // end inwards are 0, 0.25, 0.5 and 0.75.
    const std::size_t n = std::min(c.samples.size() / 2, std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        c.samples[i] *= g;
        c.samples[c.samples.size() - 1 - i] *= g;
    }
}

// Adds one note with a plucked envelope, starting at `start` frames, lasting `frames`.
void addNote(AudioClip& c, std::size_t start, std::size_t frames, float hz, Wave w, float gain) {
    // At most 5 ms of attack and 25 ms of release, cut to a quarter and a half of a short note so
    // that the two do not meet. Under 4 frames the attack is 0 and its division below is never
    // reached.
    const std::size_t attack = std::min<std::size_t>(frames / 4, kRate / 200);
    const std::size_t release = std::min<std::size_t>(frames / 2, kRate / 40);
    for (std::size_t i = 0; i < frames && start + i < c.samples.size(); ++i) {
        // Falls from 1 to about 0.05 over the note, whatever its length, so long notes ring for
        // longer.
        float env = std::exp(-3.0f * float(i) / float(frames));
        if (i < attack) env *= float(i) / float(attack);
        if (frames - i < release) env *= float(frames - i) / float(release);
        // Added rather than assigned, so melody and bass can share one clip.
        c.samples[start + i] += gain * env * waveAt(w, double(hz) * double(i) / kRate);
    }
}
}  // namespace

std::shared_ptr<AudioClip> tone(float hz, float seconds, Wave wave, float gain) {
    auto c = blank(seconds);
    for (std::size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = gain * waveAt(wave, double(hz) * double(i) / kRate);
    // A tone can start or stop anywhere in its wave, and a square starts at full height, so 5 ms
    // ramps hide the jump.
    fadeEnds(*c, 0.005f);
    return c;
}

std::shared_ptr<AudioClip> chime(float hz, float seconds) {
    auto c = blank(seconds);
    // Ratios of a struck bar; the high partials fade first, as in a real bell.
    const float ratio[] = {1.0f, 2.76f, 5.40f, 8.93f};
    // These sum to 0.93, so the four partials together stay inside -1..1 without scaling.
    const float amp[] = {0.5f, 0.25f, 0.12f, 0.06f};
    // Rates per second: after half a second the lowest partial is at about 0.22 of its start and
    // the highest at about 0.0025.
    const float decay[] = {3.0f, 5.0f, 8.0f, 12.0f};
    for (std::size_t i = 0; i < c->samples.size(); ++i) {
        const double t = double(i) / kRate;
        float s = 0;
        for (int k = 0; k < 4; ++k)
            s += amp[k] * float(std::exp(-decay[k] * t) * std::sin(kTwoPi * hz * ratio[k] * t));
        c->samples[i] = s;
    }
    fadeEnds(*c, 0.002f);
    return c;
}

std::shared_ptr<AudioClip> noiseBurst(float seconds, float startCutoffHz, float endCutoffHz,
                                      float attackSeconds, unsigned seed) {
    auto c = blank(seconds);
    // The multiplication puts neighbouring seeds at distant starting states, so effects with seeds
    // 1 and 2 do not begin alike.
    Noise noise{seed * 2654435761u + 1u};
    const std::size_t n = c->samples.size();
    const std::size_t attack = std::max<std::size_t>(1, std::size_t(attackSeconds * kRate));
    float low = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Runs from 0 at the first sample to 1 at the last. The max avoids dividing by zero for a
        // single sample.
        const float t = float(i) / float(std::max<std::size_t>(1, n - 1));
        const float cutoff = startCutoffHz + (endCutoffHz - startCutoffHz) * t;
        // The share of the gap to the new noise value closed at each sample: a cut-off at a tenth
        // of kRate gives about 0.47, and a lower one gives less and so a duller sound.
        const float a = 1.0f - std::exp(-float(kTwoPi) * cutoff / kRate);  // one-pole low-pass
        low += a * (noise.next() - low);
        // The (1 - t) factor brings the burst to exactly 0 at its last sample, so it needs no fade
        // at the end.
        float env = std::exp(-4.0f * t) * (1.0f - t);
        if (i < attack) env *= float(i) / float(attack);
        c->samples[i] = env * low;
    }
    // Filtered noise is far quieter than its source, the more so the lower the cut-off.
    float peak = 0;
    for (float v : c->samples) peak = std::max(peak, std::abs(v));
    // Brings the loudest sample to 0.8, so a peak of 0.2 is multiplied by 4. A silent clip is left
    // alone to avoid dividing by zero.
    if (peak > 0)
        for (float& v : c->samples) v *= 0.8f / peak;
    return c;
}

std::shared_ptr<AudioClip> tune(const std::vector<Note>& melody, const std::vector<Note>& bass,
                                float beatsPerMinute) {
    auto beats = [](const std::vector<Note>& v) {
        float b = 0;
        for (const Note& n : v) b += n.beats;
        return b;
    };
    const float secondsPerBeat = 60.0f / beatsPerMinute;
    // Long enough for the longer line; the other one just ends in silence.
    auto c = blank(std::max(beats(melody), beats(bass)) * secondsPerBeat);
    auto lay = [&](const std::vector<Note>& line, Wave w, float gain) {
        float at = 0;
        for (const Note& n : line) {
            // Each start comes from the running beat count instead of from summed frame counts, so
            // rounding does not build up and the lines stay together.
            const auto start = std::size_t(at * secondsPerBeat * kRate);
            const auto frames = std::size_t(n.beats * secondsPerBeat * kRate);
            // A negative note number is a rest: nothing is added, but its beats still pass.
            if (n.midi >= 0) addNote(*c, start, frames, midiHz(n.midi), w, gain);
            at += n.beats;
        }
    };
    // The two gains add up to 0.65, which leaves headroom where the lines sound together.
    lay(melody, Wave::Triangle, 0.35f);
    lay(bass, Wave::Sine, 0.3f);
    return c;
}

std::shared_ptr<AudioClip> named(std::string_view name) {
    static const std::map<std::string, std::function<std::shared_ptr<AudioClip>()>, std::less<>>
        catalogue = {
            {"chime", [] { return chime(880.0f, 1.5f); }},
            {"splash", [] { return noiseBurst(0.9f, 6000.0f, 400.0f, 0.01f, 1); }},
            {"click", [] { return noiseBurst(0.03f, 8000.0f, 3000.0f, 0.001f, 2); }},
            {"coin",
             [] {
                 auto c = blank(0.35f);
                 addNote(*c, 0, kRate / 12, midiHz(83), Wave::Square, 0.2f);
                 // The second note takes over after a twelfth of a second and fills the rest of
                 // the 0.35 s clip.
                 addNote(*c, kRate / 12, std::size_t(0.35f * kRate) - kRate / 12, midiHz(88),
                         Wave::Square, 0.2f);
                 return c;
             }},
            {"cheer",
             [] {
                 auto c = noiseBurst(1.6f, 2500.0f, 1200.0f, 0.15f, 3);
                 // A crowd swells and flutters rather than decaying like a splash.
                 for (std::size_t i = 0; i < c->samples.size(); ++i) {
                     const double t = double(i) / kRate;
                     // The flutter moves between 0.4 and 1 seven times a second, and the swell
                     // reaches full level after 0.25 s. Neither factor goes above 1, so the peak
                     // set by noiseBurst() is not exceeded.
                     c->samples[i] *=
                         float((0.7 + 0.3 * std::sin(kTwoPi * 7.0 * t)) * std::min(1.0, 4.0 * t));
                 }
                 fadeEnds(*c, 0.2f);
                 return c;
             }},
            {"hoof", [] { return noiseBurst(0.12f, 900.0f, 150.0f, 0.002f, 4); }},
            {"whoosh", [] { return noiseBurst(0.6f, 500.0f, 3500.0f, 0.25f, 5); }},
            {"hit", [] { return noiseBurst(0.3f, 400.0f, 80.0f, 0.001f, 6); }},
            {"tune_park",
             [] {
                 // Eight bars in C major at a stroll; the last bar leads back to the first.
                 const std::vector<Note> melody = {
                     {72, 1}, {76, 1}, {79, 1}, {76, 1}, {77, 1}, {81, 1}, {79, 2},
                     {76, 1}, {74, 1}, {72, 1}, {74, 1}, {76, 2}, {74, 2}, {72, 1},
                     {76, 1}, {79, 1}, {84, 1}, {81, 1}, {79, 1}, {77, 2}, {76, 1},
                     {74, 1}, {71, 1}, {74, 1}, {72, 2}, {-1, 2}};
                 // Both lines must total the same beats for a clean loop: 32 here, which is about
                 // 17.1 s at 112 beats a minute.
                 const std::vector<Note> bass = {{48, 4}, {53, 4}, {55, 4}, {48, 4},
                                                 {48, 4}, {53, 4}, {55, 4}, {48, 4}};
                 return tune(melody, bass, 112.0f);
             }},
            {"tune_menu",
             [] {
                 const std::vector<Note> melody = {{69, 1}, {72, 1}, {76, 2}, {74, 1},
                                                   {72, 1}, {71, 2}, {69, 1}, {71, 1},
                                                   {72, 1}, {74, 1}, {76, 3}, {-1, 1}};
                 // 16 beats, matching the melody with its closing rest, make 10 s at 96 beats a
                 // minute.
                 const std::vector<Note> bass = {{45, 4}, {43, 4}, {41, 4}, {40, 4}};
                 return tune(melody, bass, 96.0f);
             }},
        };
    std::shared_ptr<AudioClip> clip;
    if (auto it = catalogue.find(name); it != catalogue.end()) {
        clip = it->second();
    } else if (name.starts_with("tone_")) {
        float hz = 0;
        const char* first = name.data() + 5;
        const char* last = name.data() + name.size();
        auto [end, ec] = std::from_chars(first, last, hz);
        // The whole rest of the name must be a number: "tone_440" works, while "tone_440x" and a
        // bare "tone_" give null. The range test is written so that NaN fails it.
        if (ec != std::errc() || end != last || !(hz >= 20.0f && hz <= 20000.0f)) return nullptr;
        clip = tone(hz, 1.0f);
    }
    if (clip) clip->name = std::string(name);
    return clip;
}

std::vector<std::string> names() {
    // Kept by hand, so a new catalogue entry must be added here too or the loader's error text
    // will not list it. The last item is a pattern, not a name to load.
    return {"chime",  "splash", "click",     "coin",      "cheer",    "hoof",
            "whoosh", "hit",    "tune_park", "tune_menu", "tone_<hz>"};
}

}  // namespace sp::synth
