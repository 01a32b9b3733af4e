/*
 * Builds each one-shot sound by adding sines, filtered noise and instrument notes into a mono
 * buffer at kRate, then passes it through finished, which fades the edges, scales the peak and
 * makes the clip. Because of that last scaling, gains inside an effect only set the balance
 * between its layers, not its final loudness. The noise seeds are fixed, so a sound comes out the
 * same on every call.
 */
#include "core/sound/music/ParkEffects.h"

#include <cmath>

#include "core/sound/music/Instruments.h"
#include "core/sound/music/Mixdown.h"

namespace sp::music {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// One-shots peak a little under the music's loudest, so a coin over the tune stays clean.
constexpr float kEffectPeak = 0.7f;

// Mixes rather than overwrites, and grows the buffer only when the sound runs past its end, so an
// empty buffer is a valid start. The time must not be negative, since it becomes an unsigned
// frame: 0.075 seconds is frame 3600.
void addAt(Mono& into, const Mono& sound, double seconds, float gain) {
    const std::size_t at = std::size_t(seconds * kRate);
    if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) into[at + i] += gain * sound[i];
}

std::shared_ptr<AudioClip> finished(Mono m) {
    // Two milliseconds in and ten out, so no effect starts or stops with a click.
    const std::size_t in = std::min(m.size(), std::size_t(0.002 * kRate));
    const std::size_t out = std::min(m.size(), std::size_t(0.01 * kRate));
    for (std::size_t i = 0; i < in; ++i) m[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i) m[m.size() - 1 - i] *= float(i) / float(out);
    // Scaling comes after the fades so that the peak is measured on the samples that will really
    // be heard.
    normalise(m, kEffectPeak);
    return toClip(m);
}

// Noise through a band that sweeps from `fromHz` to `toHz`, shaped by `envelope(t)`.
template <class Env>
Mono sweptNoise(float seconds, float fromHz, float toHz, float q, std::uint32_t seed,
                Env envelope) {
    Mono m(std::size_t(seconds * kRate), 0.0f);
    Noise noise(seed);
    Filter f;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double u = double(i) / double(m.size());
        // The sweep moves by equal ratios, so it sounds even to the ear; both ends must be above
        // zero. From 300 to 2400 Hz it passes about 849 Hz halfway, not 1350.
        const float hz = float(fromHz * std::pow(double(toHz) / fromHz, u));
        m[i] = f.bandPass(noise.next(), hz, q) * float(envelope(double(i) / kRate));
    }
    return m;
}
}  // namespace

std::shared_ptr<AudioClip> coinSound() {
    Mono m;
    addAt(m, bell(midiHz(83), 0.08f), 0, 0.8f);     // B5
    addAt(m, bell(midiHz(88), 0.3f), 0.075, 1.0f);  // E6
    // The second bell alone would ring for 1.5 seconds, so the buffer is cut to 0.6; the decay
    // below has brought it to about 4% by then, which hides the cut.
    m.resize(std::size_t(0.6 * kRate));
    for (std::size_t i = 0; i < m.size(); ++i)  // a short ring, not a bell's long tail
        m[i] *= float(std::exp(-double(i) / (0.18 * kRate)));
    return finished(std::move(m));
}

std::shared_ptr<AudioClip> clickSound() {
    Mono m(std::size_t(0.05 * kRate), 0.0f);
    Noise noise(11);
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        m[i] = float((std::sin(kTwoPi * 1250.0 * t) + 0.3 * noise.next()) * std::exp(-t * 140.0));
    }
    return finished(std::move(m));
}

std::shared_ptr<AudioClip> splashSound() {
    Mono m = sweptNoise(1.1f, 2500, 350, 0.6f, 21,
                        [](double t) { return std::min(1.0, t / 0.01) * std::exp(-t * 3.2); });
    // Drops falling back: short rising blips.
    Noise where(22);
    for (int k = 0; k < 14; ++k) {
        // Drop k lands within 0.03 seconds of 0.15 + 0.06k. The last ends by about 1.01 seconds,
        // inside the 1.1 of the noise, so the drops never lengthen the splash.
        const double at = 0.15 + 0.06 * k + 0.03 * where.next();
        const float hz = 900.0f + 500.0f * (where.next() + 1.0f);
        Mono drop(std::size_t(0.05 * kRate));
        for (std::size_t i = 0; i < drop.size(); ++i) {
            const double t = double(i) / kRate;
            // With t also inside the bracket the pitch heard is hz * (1 + 12t), so a 1000 Hz drop
            // ends near 1600 Hz.
            drop[i] = float(std::sin(kTwoPi * hz * (1 + 6 * t) * t) * std::exp(-t * 70.0));
        }
        addAt(m, drop, at, 0.25f * float(std::exp(-at * 1.5)));
    }
    return finished(std::move(m));
}

std::shared_ptr<AudioClip> cheerSound() {
    // A dozen voices, each a vowel-coloured "yay" gliding up, over clapping hands.
    Mono m(std::size_t(2.2 * kRate), 0.0f);
    Noise pick(31);
    for (int v = 0; v < 12; ++v) {
        // The four draws share one noise stream, so reordering them or adding another changes
        // every voice. Starts fall in 0.05 to 0.35 seconds and lengths in 0.9 to 1.5, so all
        // voices end by 1.85.
        const double start = 0.05 + 0.15 * (pick.next() + 1.0);
        const double pitch = 220.0 + 90.0 * (pick.next() + 1.0);
        const double formant = 700.0 + 250.0 * pick.next();
        const double length = 1.2 + 0.3 * pick.next();
        Mono voice(std::size_t(length * kRate));
        Filter f;
        double phase = 0;
        for (std::size_t i = 0; i < voice.size(); ++i) {
            const double t = double(i) / kRate, u = t / length;
            // Phase is summed step by step because the pitch keeps moving; multiplying the current
            // pitch by t would bend it wrongly.
            phase += kTwoPi * pitch *
                     (1.0 + 0.25 * std::sin(3.14159 * u) + 0.01 * std::sin(kTwoPi * 6 * t)) / kRate;
            double saw = 0;
            for (int h = 1; h <= 10; ++h) saw += std::sin(phase * h) / h;
            // u stays below 1 and 3.14159 is just under pi, so the sine is never negative; a
            // negative base with the power 0.6 would give NaN.
            const double env = std::min(1.0, t / 0.08) * std::pow(std::sin(3.14159 * u), 0.6);
            voice[i] = float(f.bandPass(float(saw), float(formant), 1.5f) * env);
        }
        addAt(m, voice, start, 0.3f);
    }
    Noise when(32);
    for (int c = 0; c < 40; ++c) {
        const double at = 0.1 + 1.8 * (when.next() + 1.0) * 0.5;
        addAt(m, clap(std::uint32_t(40 + c)), at, 0.35f);
    }
    m.resize(std::size_t(2.2 * kRate));
    // The fade must be no longer than the buffer, or the index counted back from the end would
    // wrap round.
    const std::size_t fade = std::size_t(0.4 * kRate);
    for (std::size_t i = 0; i < fade; ++i) m[m.size() - 1 - i] *= float(i) / float(fade);
    return finished(std::move(m));
}

namespace {
// One hoof's knock on packed earth: a short tone with a burst of noise round it.
Mono hoofKnock(float hz, std::uint32_t seed) {
    Mono k(std::size_t(0.06 * kRate));
    Noise noise(seed);
    Filter f;
    for (std::size_t i = 0; i < k.size(); ++i) {
        const double t = double(i) / kRate;
        const double tone = std::sin(kTwoPi * hz * t) * 0.6;
        k[i] = float((tone + f.bandPass(noise.next(), hz * 1.6f, 2.0f)) * std::exp(-t * 70.0));
    }
    return k;
}
}  // namespace

std::shared_ptr<AudioClip> hoofSound() {
    Mono m;
    addAt(m, hoofKnock(520, 41), 0, 1.0f);
    addAt(m, hoofKnock(430, 42), 0.11, 0.8f);
    return finished(std::move(m));
}

std::shared_ptr<AudioClip> hoofStep(int variant) {
    // Each variant a little higher or lower and with its own grain, so a gait never sounds
    // like one sample played over and over.
    static constexpr float kPitch[kHoofSteps] = {470, 520, 440, 560, 495};
    // Any integer maps into the table, negatives too: the remainder of -1 is -1, adding 5 gives 4,
    // and 5 itself maps to 0.
    const int v = ((variant % kHoofSteps) + kHoofSteps) % kHoofSteps;
    Mono m;
    addAt(m, hoofKnock(kPitch[v], 60 + std::uint32_t(v)), 0, 1.0f);
    return finished(std::move(m));
}

std::shared_ptr<AudioClip> hitSound() {
    Mono m(std::size_t(0.4 * kRate), 0.0f);
    Noise noise(51);
    Filter f;
    double phase = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        // The thump drops from 175 Hz towards 55 Hz, reaching about 99 Hz after 0.04 seconds.
        phase += kTwoPi * (55.0 + 120.0 * std::exp(-t * 25.0)) / kRate;
        const double thump = std::sin(phase) * std::exp(-t * 9.0);
        const double crack = f.highPass(noise.next(), 1800.0f) * std::exp(-t * 60.0);
        m[i] = float(thump + 0.5 * crack);
    }
    return finished(std::move(m));
}

std::shared_ptr<AudioClip> winJingle() {
    Mono m;
    const int notes[] = {72, 76, 79, 84};  // C E G C, then the chord rings out
    for (int k = 0; k < 4; ++k) {
        // Each lead note rings 0.08 seconds past its length, so it overlaps the next one, 0.13
        // seconds on. The fourth starts at 0.39, the time at which the chord and bass below come
        // in; these must change together.
        addAt(m, lead(midiHz(notes[k]), k < 3 ? 0.14f : 0.9f), 0.13 * k, 0.5f);
        addAt(m, bell(midiHz(notes[k] + 12), 0.2f), 0.13 * k, 0.25f);
    }
    for (int note : {60, 64, 67}) addAt(m, pad(midiHz(note), 0.9f), 0.39, 0.35f);
    for (int note : {48}) addAt(m, bass(midiHz(note), 0.9f), 0.39, 0.5f);
    return finished(std::move(m));
}

std::shared_ptr<AudioClip> loseJingle() {
    // Four sinking notes on a muted horn, the last one sagging.
    Mono m;
    const int notes[] = {67, 66, 65, 64};
    for (int k = 0; k < 4; ++k) {
        const double length = k < 3 ? 0.32 : 0.9;
        Mono horn(std::size_t(length * kRate));
        Filter f;
        double phase = 0;
        for (std::size_t i = 0; i < horn.size(); ++i) {
            const double t = double(i) / kRate;
            double hz = midiHz(notes[k]);
            // After 0.2 seconds the last note falls 1.5 semitones a second, about one semitone by
            // its end at 0.9.
            if (k == 3)
                hz *= std::pow(2.0, -1.5 * std::max(0.0, t - 0.2) / 12.0) *
                      (1.0 + 0.02 * std::sin(kTwoPi * 5 * t));
            phase += kTwoPi * hz / kRate;
            double s = 0;
            for (int h = 1; h <= 6; ++h) s += std::sin(phase * h) / h;
            const double env = std::min(1.0, t / 0.03) * std::min(1.0, (length - t) / 0.08);
            // The mute opens and closes: the "wah".
            const float open = 500.0f + 900.0f * float(std::sin(3.14159 * std::min(1.0, t / 0.3)));
            // The cut-off climbs from 500 to 1400 Hz at 0.15 seconds and is back at 500 by 0.3,
            // where it stays for the rest of a long note.
            horn[i] = f.lowPass(float(s * env), open);
        }
        addAt(m, horn, 0.34 * k, 0.8f);
    }
    return finished(std::move(m));
}

std::shared_ptr<AudioClip> whooshSound() {
    return finished(sweptNoise(0.7f, 300, 2400, 0.8f, 61, [](double t) {
        // The 0.7 here matches the length given to sweptNoise, so the swell peaks midway and dies
        // out just as the noise ends.
        return std::sin(3.14159 * std::min(1.0, t / 0.7));
    }));
}

}  // namespace sp::music
