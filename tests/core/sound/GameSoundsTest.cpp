/*
 * Measures the game's generated music and sound effects as plain sample data, so faults in
 * loudness, length or melody show without anyone listening. The music loops are checked for level,
 * variety of pitch and a smooth join, with strongestPitch naming the main note of each short
 * window. Other tests pin down the text notation the tunes are written in, hold the effects to
 * common limits, and load sounds by asset name once the types and sounds are registered.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>

#include "core/sound/GameSounds.h"
#include "core/sound/music/Mixdown.h"
#include "core/sound/music/ParkEffects.h"
#include "core/sound/music/ParkMusic.h"
#include "core/sound/music/Score.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Assets.h"

namespace sp {
namespace {

// The strongest semitone from C4 to C7 in a stretch of sound (Goertzel filters, one per
// pitch), or -1 in silence.
int strongestPitch(const AudioClip& clip, std::size_t from, std::size_t frames) {
    int best = -1;
    // Power has to rise above this floor to count, so a silent stretch leaves best at -1.
    double bestPower = 1e-6;
    for (int midi = 60; midi <= 96; ++midi) {
        // The angle a pitch advances per sample. MIDI note 69 is A4 at 440 Hz and each 12 notes
        // double it, so note 81 is tested at 880 Hz.
        const double w =
            2 * 3.141592653589793 * 440.0 * std::pow(2.0, (midi - 69) / 12.0) / clip.sampleRate;
        const double c = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (std::size_t i = from; i < from + frames && i < clip.frames(); ++i) {
            // Samples are interleaved by channel, so this step reads the first channel only.
            const double x = clip.samples[i * std::size_t(clip.channels)];
            const double s = x + c * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        // Gives the squared strength at this pitch from the last two filter states, with no need
        // for the phase.
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        if (power > bestPower) bestPower = power, best = midi;
    }
    return best;
}

struct Loop {
    const char* name;
    std::shared_ptr<AudioClip> (*make)();
    double seconds;
};

TEST(GameMusic, EachLoopIsLoudEnoughNeverClipsAndIsATuneNotATone) {
    // Each length is 64 beats at the tune's tempo: at 112 beats a minute, 64 * 60 / 112 is about
    // 34.29 s.
    const Loop loops[] = {{"park", music::parkTune, 64 * 60.0 / 112},
                          {"menu", music::menuTune, 64 * 60.0 / 92},
                          {"ride", music::rideTune, 64 * 60.0 / 138}};
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.name);
        auto clip = loop.make();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels, 2);
        EXPECT_NEAR(clip->length(), loop.seconds, 0.01);
        const music::Levels l = music::levels(clip->samples);
        EXPECT_LE(l.peak, 0.9f) << "about -1 dBFS at most";
        // The two limits keep the RMS level between about 0.11 and 0.22 of full scale.
        EXPECT_GE(20 * std::log10(l.rms), -19.0) << "loud enough to carry over the park";
        EXPECT_LE(20 * std::log10(l.rms), -13.0);

        // A tune moves between many pitches; a held tone or a drone stays on one.
        std::set<int> pitches;
        // A quarter of a second per window is short enough to follow the melody note by note.
        const std::size_t window = std::size_t(clip->sampleRate / 4);
        for (std::size_t at = 0; at + window < clip->frames(); at += window)
            pitches.insert(strongestPitch(*clip, at, window));
        EXPECT_GE(pitches.size(), 7u);

        // The loop joins without a click: the step from the last frame to the first is no
        // bigger than the steps inside the music.
        const std::size_t n = clip->frames();
        // Measured on the left channel, at even sample indices, as is the join below. The music's
        // own steepest step sets the limit, so it suits loud and soft tunes alike.
        float largestStep = 0;
        for (std::size_t i = 1; i < n; ++i)
            largestStep =
                std::max(largestStep, std::abs(clip->samples[2 * i] - clip->samples[2 * (i - 1)]));
        EXPECT_LE(std::abs(clip->samples[0] - clip->samples[2 * (n - 1)]), largestStep);
    }
}

TEST(GameMusic, WrittenPartsFillWholeBars) {
    EXPECT_EQ(music::partBeats("E5:1 G5:.5 r:2.5"), 4.0);
    // The second argument is the starting beat. C4 falls on 8, the rest fills 9 and yields no
    // note, so F#5 lands on 10 and Bb3 on 10.5.
    const auto notes = music::part("C4:1 r:1 F#5:.5 Bb3:2", 8);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].midi, 60);
    EXPECT_EQ(notes[1].midi, 78);
    EXPECT_EQ(notes[1].beat, 10.0);
    EXPECT_EQ(notes[2].midi, 58);
    // The number is the octave of the root, and the other notes stack upwards from it: A4 is 69,
    // then C5 and E5.
    EXPECT_EQ(music::chord("Am", 4), (std::vector<int>{69, 72, 76}));
    EXPECT_EQ(music::chord("G7", 3), (std::vector<int>{55, 59, 62, 65}));
    // Three ways to be malformed: an unknown note letter, a note without a length, and an unknown
    // chord kind.
    EXPECT_THROW(music::part("H4:1"), std::invalid_argument);
    EXPECT_THROW(music::part("C4"), std::invalid_argument);
    EXPECT_THROW(music::chord("Cxx", 4), std::invalid_argument);
}

TEST(GameSoundEffects, EachIsShortCleanAndStartsAndEndsQuietly) {
    const std::pair<const char*, std::shared_ptr<AudioClip> (*)()> effects[] = {
        {"coin", music::coinSound},
        {"click", music::clickSound},
        {"splash", music::splashSound},
        {"cheer", music::cheerSound},
        {"hoof", music::hoofSound},
        {"hit", music::hitSound},
        {"win", music::winJingle},
        {"lose", music::loseJingle},
        {"whoosh", music::whooshSound},
        {"hoof step", [] { return music::hoofStep(0); }},
        {"other hoof step", [] { return music::hoofStep(4); }}};
    for (const auto& [name, make] : effects) {
        SCOPED_TRACE(name);
        auto clip = make();
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 3.0f);
        const music::Levels l = music::levels(clip->samples);
        // All the effects share one peak, so none jumps out merely by its scaling.
        EXPECT_NEAR(l.peak, 0.7f, 1e-3);
        EXPECT_GT(l.rms, 0.02f) << "audible";
        EXPECT_LT(std::abs(clip->samples.front()), 0.05f) << "no click as it starts";
        EXPECT_LT(std::abs(clip->samples.back()), 0.02f) << "no click as it ends";
    }
}

TEST(GameSoundEffects, ScenesFindTheMadeSoundsByName) {
    // Both registrations must come before the first load, which looks the sounds up by name.
    registerAudioTypes();
    registerGameSounds();
    std::string error;
    for (const char* name : {"music/park", "sfx/coin", "sfx/win"}) {
        auto clip = assets().load<AudioClip>(name, error);
        ASSERT_TRUE(clip) << name << ": " << error;
        EXPECT_EQ(clip->name, name);
    }
    EXPECT_FALSE(assets().load<AudioClip>("music/nothing", error));
}

}  // namespace
}  // namespace sp
