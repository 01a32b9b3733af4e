#include "core/sound/music/Instruments.h"

#include <algorithm>
#include <cmath>

namespace sp::music {

namespace {
constexpr double kTwoPi = 6.283185307179586;

Mono blank(float seconds) { return Mono(std::size_t(std::max(0.0f, seconds) * kRate) + 1, 0.0f); }

// A short rise at the start and a fall over the last `release` seconds, so nothing clicks.
void shape(Mono& m, float attack, float release) {
    const std::size_t n = m.size();
    const std::size_t a = std::min(n, std::size_t(attack * kRate) + 1);
    const std::size_t r = std::min(n, std::size_t(release * kRate) + 1);
    for (std::size_t i = 0; i < a; ++i) m[i] *= float(i) / float(a);
    for (std::size_t i = 0; i < r; ++i) m[n - 1 - i] *= float(i) / float(r);
}
}  // namespace

float midiHz(double midi) { return float(440.0 * std::pow(2.0, (midi - 69.0) / 12.0)); }

void Filter::run(float x, float hz, float q) {
    // Chamberlin's form, stable for cut-offs well below a sixth of the rate.
    const float f = 2.0f * float(std::sin(3.141592653589793 * std::min(hz, kRate / 6.0f) / kRate));
    low += f * band;
    high_ = x - low - band / std::max(q, 0.5f);
    band += f * high_;
}
float Filter::lowPass(float x, float hz, float q) {
    run(x, hz, q);
    return low;
}
float Filter::bandPass(float x, float hz, float q) {
    run(x, hz, q);
    return band;
}
float Filter::highPass(float x, float hz, float q) {
    run(x, hz, q);
    return high_;
}

Mono marimba(float hz, float seconds) {
    // Frequency modulation at four times the pitch gives the bar's woody knock; the knock
    // dies within a few hundredths of a second and leaves the round fundamental.
    Mono m = blank(seconds + 0.6f);
    const double w = kTwoPi * hz / kRate;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        const double index = 2.2 * std::exp(-t * 38.0);
        const double mod = index * std::sin(4.0 * w * double(i));
        const double body = std::sin(w * double(i) + mod) + 0.12 * std::sin(3.0 * w * double(i));
        m[i] = float(body * std::exp(-t * 4.5));
    }
    shape(m, 0.002f, 0.05f);
    return m;
}

Mono bell(float hz, float seconds) {
    Mono m = blank(seconds + 1.2f);
    const float ratio[] = {1.0f, 2.0f, 3.01f, 4.2f, 5.43f};
    const float amp[] = {0.6f, 0.25f, 0.12f, 0.07f, 0.05f};
    const float decay[] = {2.2f, 3.5f, 5.0f, 7.0f, 9.0f};
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        double s = 0;
        for (int k = 0; k < 5; ++k)
            if (hz * ratio[k] < kRate * 0.45f)
                s += amp[k] * std::exp(-decay[k] * t) * std::sin(kTwoPi * hz * ratio[k] * t);
        m[i] = float(s);
    }
    shape(m, 0.001f, 0.08f);
    return m;
}

Mono pluck(float hz, float seconds, std::uint32_t seed) {
    // Karplus-Strong: a burst of filtered noise circulating in a delay line one period long,
    // each pass averaging neighbours, so high partials fade first as in a real string.
    Mono m = blank(seconds + 0.3f);
    // The loop is the line, half a sample of averaging and an all-pass that makes up the
    // fraction (kept between 0.1 and 1.1 samples, where it is well behaved).
    const double period = double(kRate) / hz;
    const std::size_t n = std::max<std::size_t>(2, std::size_t(period - 0.6));
    const float frac = float(period - 0.5 - double(n));
    const float c = (1.0f - frac) / (1.0f + frac);
    std::vector<float> line(n);
    Noise noise(seed);
    float soft = 0;
    for (float& v : line) v = soft = 0.5f * soft + 0.5f * noise.next();
    float apIn = 0, apOut = 0, prev = 0;
    const float keep = 0.996f;
    for (std::size_t i = 0, at = 0; i < m.size(); ++i) {
        const float x = line[at];
        const float avg = keep * 0.5f * (x + prev);
        prev = x;
        const float tuned = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = tuned;
        line[at] = tuned;
        m[i] = x;
        at = at + 1 == n ? 0 : at + 1;
    }
    // The hand lets go of the string at the note's end.
    const std::size_t endAt = std::min(m.size(), std::size_t(seconds * kRate));
    for (std::size_t i = endAt; i < m.size(); ++i)
        m[i] *= float(std::exp(-double(i - endAt) / (0.06 * kRate)));
    shape(m, 0.0015f, 0.02f);
    return m;
}

Mono bass(float hz, float seconds) {
    Mono m = blank(seconds + 0.05f);
    const double w = kTwoPi * hz / kRate;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        const double s = std::sin(w * double(i)) + 0.35 * std::sin(2 * w * double(i)) +
                         0.12 * std::sin(3 * w * double(i));
        // A gentle saturation adds the overtones small speakers need to carry the note.
        m[i] = float(std::tanh(1.3 * s) * (0.55 + 0.45 * std::exp(-t * 6.0)));
    }
    shape(m, 0.004f, 0.05f);
    return m;
}

Mono pad(float hz, float seconds) {
    Mono m = blank(seconds + 0.5f);
    Filter f;
    const double cents = std::pow(2.0, 7.0 / 1200.0);
    double p1 = 0, p2 = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        p1 += hz / double(kRate);
        p2 += hz * cents / double(kRate);
        auto tri = [](double p) {
            p -= std::floor(p);
            return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        };
        m[i] = f.lowPass(0.5f * (tri(p1) + tri(p2)), 1800.0f);
    }
    shape(m, 0.25f, 0.5f);
    return m;
}

Mono lead(float hz, float seconds) {
    Mono m = blank(seconds + 0.08f);
    Filter f;
    double phase = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        // Vibrato that sets in after the note has started, as a singer's does.
        const double vib = 1.0 + 0.004 * std::min(1.0, t * 4.0) * std::sin(kTwoPi * 5.5 * t);
        phase += kTwoPi * hz * vib / kRate;
        double s = 0;
        for (int k = 1; k <= 7 && hz * k < kRate * 0.4; ++k) s += std::sin(phase * k) / k;
        m[i] = f.lowPass(float(0.6 * s), 2600.0f + 2400.0f * float(std::exp(-t * 8.0)));
    }
    shape(m, 0.006f, 0.06f);
    return m;
}

Mono flute(float hz, float seconds) {
    Mono m = blank(seconds + 0.1f);
    Noise noise{static_cast<std::uint32_t>(hz)};
    Filter breath;
    double phase = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        phase += kTwoPi * hz * (1.0 + 0.003 * std::sin(kTwoPi * 5.0 * t)) / kRate;
        const float tone = float(std::sin(phase) + 0.18 * std::sin(2 * phase));
        m[i] = 0.85f * tone + 0.25f * breath.bandPass(noise.next(), hz * 2.0f, 2.0f);
    }
    shape(m, 0.05f, 0.08f);
    return m;
}

Mono kick() {
    Mono m = blank(0.32f);
    double phase = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        const double hz = 48.0 + 90.0 * std::exp(-t * 30.0);
        phase += kTwoPi * hz / kRate;
        m[i] = float(std::sin(phase) * std::exp(-t * 11.0));
    }
    shape(m, 0.0005f, 0.02f);
    return m;
}

Mono snare(std::uint32_t seed) {
    Mono m = blank(0.2f);
    Noise noise(seed);
    Filter f;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        const float body = float(std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 30.0));
        const float rattle = f.bandPass(noise.next(), 3200.0f, 0.8f) * float(std::exp(-t * 22.0));
        m[i] = 0.5f * body + 0.9f * rattle;
    }
    shape(m, 0.0005f, 0.02f);
    return m;
}

Mono clap(std::uint32_t seed) {
    // A few hands a hair apart, then the room.
    Mono m = blank(0.25f);
    Noise noise(seed);
    Filter f;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        double env = std::exp(-t * 18.0);
        for (double at : {0.0, 0.011, 0.022})
            if (t >= at) env += 0.8 * std::exp(-(t - at) * 160.0);
        m[i] = float(f.bandPass(noise.next(), 1400.0f, 1.2f) * env * 0.6);
    }
    shape(m, 0.0005f, 0.02f);
    return m;
}

Mono shaker(std::uint32_t seed, float seconds) {
    Mono m = blank(seconds);
    Noise noise(seed);
    Filter f;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.008) * std::exp(-t * 60.0);
        m[i] = float(f.highPass(noise.next(), 6000.0f) * env);
    }
    shape(m, 0.0005f, 0.01f);
    return m;
}

}  // namespace sp::music
