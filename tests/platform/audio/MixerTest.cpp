/*
 * Checks the mixer sample by sample: clips become voices, each belonging to a group, and render()
 * sums them into interleaved stereo. Voice, group and master gains multiply, and the sum is
 * clipped to -1..1. The game side sends commands while an audio callback may be rendering, so the
 * last test runs both at once.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace sp::test {
namespace {

std::shared_ptr<AudioClip> clipOf(std::vector<float> samples, int channels = 1, int rate = 48000) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->channels = channels;
    c->samples = std::move(samples);
    return c;
}

std::vector<float> render(Mixer& m, int frames) {
    // Filled with -9, which no mix can produce, so a sample that render() fails to write stands
    // out, silence included.
    std::vector<float> out(std::size_t(frames) * Mixer::kChannels, -9.0f);
    m.render(out.data(), frames);
    return out;
}

TEST(Mixer, MonoGoesToBothSidesThenSilenceWhenTheClipEnds) {
    Mixer m;
    m.play(1, 10, clipOf({0.1f, 0.2f, 0.3f}), 1.0f, false);
    EXPECT_EQ(render(m, 4), (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0}));
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, StereoKeepsItsSidesAndLoopsWrap) {
    Mixer m;
    m.play(1, 10, clipOf({0.1f, -0.1f, 0.2f, -0.2f}, 2), 1.0f, true);
    EXPECT_EQ(render(m, 3), (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f, 0.1f, -0.1f}));
    m.setLoop(1, false);
    // One frame of the second pass is left when looping ends; it still plays, then silence
    // follows.
    EXPECT_EQ(render(m, 2), (std::vector<float>{0.2f, -0.2f, 0, 0}));
}

TEST(Mixer, GainsMultiplyAndTheSumIsClipped) {
    Mixer m;
    m.play(1, 10, clipOf({0.8f, 0.8f, -0.8f}), 1.0f, false);
    m.play(2, 10, clipOf({0.8f, 0.1f, -0.8f}), 1.0f, false);
    auto out = render(m, 3);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.6 clipped
    EXPECT_FLOAT_EQ(out[2], 0.9f);
    EXPECT_FLOAT_EQ(out[4], -1.0f);

    m.play(3, 20, clipOf({0.8f, 0.8f}), 0.5f, false);  // a one-shot's own scale
    m.setGroupGain(20, 0.5f);
    m.setMasterGain(0.5f);
    // Clip value, voice gain, group gain and master gain multiply: 0.8 * 0.125 = 0.1. Voices 1 and
    // 2 ended with the three frames above and add nothing.
    EXPECT_FLOAT_EQ(render(m, 1)[0], 0.8f * 0.5f * 0.5f * 0.5f);
    m.stopGroup(20);
    // The voice had a second frame of 0.8 to play, so the zero comes from stopping its group.
    EXPECT_EQ(render(m, 1)[0], 0.0f);
}

TEST(Mixer, OtherRatesAreResampled) {
    Mixer m(48000);
    // At half the output rate each source frame spans two output frames, and the ones between are
    // interpolated: 0.2 lies midway from 0 to 0.4.
    m.play(1, 1, clipOf({0.0f, 0.4f, 0.8f}, 1, 24000), 1.0f, false);
    auto out = render(m, 6);
    const float left[] = {out[0], out[2], out[4], out[6], out[8], out[10]};
    EXPECT_FLOAT_EQ(left[0], 0.0f);
    EXPECT_FLOAT_EQ(left[1], 0.2f);
    EXPECT_FLOAT_EQ(left[2], 0.4f);
    EXPECT_FLOAT_EQ(left[3], 0.6f);
    EXPECT_FLOAT_EQ(left[4], 0.8f);
    EXPECT_EQ(m.voiceCount(), 0u) << "three source frames last six output frames";
}

TEST(Mixer, PlayingAVoiceAgainRestartsItAndAdvanceKeepsTime) {
    Mixer m;
    auto clip = clipOf({0.1f, 0.2f, 0.3f, 0.4f});
    m.play(1, 1, clip, 1.0f, false);
    // Moves the voice on by two frames without mixing, so the next frame rendered is the third.
    m.advance(2);
    EXPECT_FLOAT_EQ(render(m, 1)[0], 0.3f);
    m.play(1, 1, clip, 1.0f, false);
    EXPECT_FLOAT_EQ(render(m, 1)[0], 0.1f);
    EXPECT_EQ(m.voiceCount(), 1u);
    m.advance(100);
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, CommandsFromTheGameThreadWhileTheCallbackMixes) {
    Mixer m;
    auto clip = clipOf(std::vector<float>(256, 0.5f));
    std::atomic<bool> done{false};
    std::thread callback([&] {
        std::vector<float> out(2 * 64);
        while (!done) {
            m.render(out.data(), 64);
            for (float v : out) ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
        }
    });
    for (std::uint64_t i = 1; i <= 2000; ++i) {
        // Every third voice loops and so never ends by itself. Odd ones are stopped below, but
        // voice 6, for example, lives until its group is removed.
        m.play(i, i % 7, clip, 0.5f, i % 3 == 0);
        if (i % 2 == 0) m.stop(i - 1);
        m.setGroupGain(i % 7, 0.5f);
    }
    for (std::uint64_t g = 0; g < 7; ++g) m.removeGroup(g);
    done = true;
    callback.join();
    std::vector<float> out(2 * 8);
    // With the callback joined, one more render here takes in the commands it had not reached;
    // only then can both counts be expected to be 0.
    m.render(out.data(), 8);
    EXPECT_EQ(m.voiceCount(), 0u);
    EXPECT_EQ(m.pendingCommands(), 0u);
}

}  // namespace
}  // namespace sp::test
