/*
 * Checks where audio clips come from: sounds made by name in the synth, WAV bytes, and the asset
 * store that picks between the two. The synth tests measure the samples themselves. The WAV tests
 * encode a clip and parse it back, then damage the bytes and look for the matching error text. The
 * asset test writes a real file to a temporary folder and loads it by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/AudioTypes.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Wav.h"
#include "platform/core/Assets.h"

namespace sp::test {
namespace {

TEST(MadeSounds, EveryNamedSoundIsAudibleAndInRange) {
    for (const char* name : {"chime", "splash", "click", "coin", "cheer", "hoof", "whoosh", "hit",
                             "tune_park", "tune_menu", "tone_440"}) {
        auto c = synth::named(name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->name, name);
        EXPECT_GT(c->length(), 0.01f) << name;
        float peak = 0;
        for (float v : c->samples) {
            // This has to come before the peak: std::max(peak, NaN) keeps peak, so a NaN sample
            // would otherwise go unnoticed.
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
}

TEST(MadeSounds, TonesHaveTheirPitchAndBadNamesAreRefused) {
    auto c = synth::named("tone_440");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->length(), 1.0f);
    int rising = 0;
    for (std::size_t i = 1; i < c->samples.size(); ++i)
        rising += c->samples[i - 1] < 0 && c->samples[i] >= 0;
    // A tone crosses zero upward once per cycle, and the clip lasts one second, so the count is
    // the pitch in hertz. One crossing may be gained or lost at the ends.
    EXPECT_NEAR(rising, 440, 1);
    for (const char* bad : {"tone_", "tone_abc", "tone_5", "tone_440x", "chimes"})
        EXPECT_FALSE(synth::named(bad)) << bad;
}

TEST(MadeSounds, TunesEndNearSilenceSoTheyLoopWithoutAClick) {
    auto c = synth::named("tune_park");
    ASSERT_TRUE(c);
    EXPECT_GT(c->length(), 8.0f);
    // A loop puts the first sample right after the last, so with both under 0.01 the step between
    // them stays below 0.02.
    EXPECT_LT(std::abs(c->samples.back()), 0.01f);
    EXPECT_LT(std::abs(c->samples.front()), 0.01f);
}

TEST(Wav, RoundTripsBothEncodings) {
    AudioClip clip;
    clip.sampleRate = 44100;
    clip.channels = 2;
    clip.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    for (WavFormat f : {WavFormat::Pcm16, WavFormat::Float32}) {
        std::string error;
        auto back = parseWav(encodeWav(clip, f), "x", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->sampleRate, 44100);
        EXPECT_EQ(back->channels, 2);
        ASSERT_EQ(back->samples.size(), clip.samples.size());
        // Sixteen bits give steps of about 1/32768, or 0.00003, well within 1e-4. Floats must come
        // back unchanged, so their tolerance is 0.
        for (std::size_t i = 0; i < clip.samples.size(); ++i)
            EXPECT_NEAR(back->samples[i], clip.samples[i], f == WavFormat::Pcm16 ? 1e-4 : 0);
    }
}

TEST(Wav, DamagedOrUnsupportedFilesAreClearErrors) {
    AudioClip clip;
    clip.samples = {0.1f, 0.2f};
    const std::string good = encodeWav(clip, WavFormat::Pcm16);
    std::string eightBit = good;
    eightBit[34] = 8;  // bits per sample
    std::string tooLong = good;
    // The low byte of the little-endian size: the real 4 bytes of data (two 16-bit samples) become
    // a claimed 127.
    tooLong[40] = char(0x7f);  // data size past the end
    // The cuts follow the layout: the RIFF header ends at 12, the format chunk runs from 12 to 36
    // and the data chunk's header from 36 to 44. A cut at 40 leaves the data chunk's name without
    // its size, which counts as no chunk.
    const std::pair<std::string, std::string> cases[] = {
        {"", "not a WAV file"},
        {good.substr(0, 12), "no format chunk"},
        {good.substr(0, 30), "runs past the end"},
        {good.substr(0, 40), "no data chunk"},
        {tooLong, "runs past the end"},
        {eightBit, "unsupported WAV encoding"},
    };
    for (const auto& [bytes, message] : cases) {
        std::string error;
        EXPECT_FALSE(parseWav(bytes, "x", error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(ClipAssets, LoadedByNameFromTheSynthOrAWavFile) {
    // The loader for AudioClip has to be registered before the store is asked for one.
    registerAudioTypes();
    std::string error;
    auto chime = assets().load<AudioClip>("chime", error);
    ASSERT_TRUE(chime) << error;
    EXPECT_EQ(assets().load<AudioClip>("chime", error), chime) << "loaded once, then shared";

    const auto dir = std::filesystem::temp_directory_path() / "sp_audio_assets";
    std::filesystem::create_directories(dir);
    AudioClip made;
    made.sampleRate = 44100;
    made.samples = {0.5f, -0.5f};
    ASSERT_TRUE(writeWav((dir / "beep.wav").string(), made, WavFormat::Float32, error)) << error;
    // The first folder does not exist, so finding the file proves that the search goes on to the
    // next one.
    setSoundFolders({(dir / "missing").string(), dir.string()});
    auto beep = assets().load<AudioClip>("beep.wav", error);
    ASSERT_TRUE(beep) << error;
    EXPECT_EQ(beep->samples, made.samples);

    EXPECT_FALSE(assets().load<AudioClip>("nope.wav", error));
    EXPECT_NE(error.find("not found"), std::string::npos);
    // Without the .wav ending the name goes to the synth, hence a different error from the missing
    // file above.
    EXPECT_FALSE(assets().load<AudioClip>("kazoo", error));
    EXPECT_NE(error.find("unknown sound \"kazoo\""), std::string::npos);
    // The folder list outlives this test, so it is moved off the temporary folder before that is
    // deleted.
    setSoundFolders({"."});
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sp::test
