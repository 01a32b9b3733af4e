/*
 * Checks audio sources and the audio system without a sound card. World steps move playback along,
 * so a clip's end falls on a predictable frame; where the samples matter, a test renders straight
 * from the system's mixer instead. Sources are made through one fixture helper, and clips hold a
 * constant value so that the mix shows the product of the gains. The last test asks for a device
 * that cannot open and expects the game to carry on silently.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Wav.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp::test {
namespace {

// Binary-exact frame times, so "the clip's length has passed" falls on a known frame.
constexpr float kFrame = 0.125f;

std::shared_ptr<AudioClip> constantClip(float seconds, float value, int rate = 48000) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    // One sample per frame: 0.5 s at 48000 gives 24000 samples.
    c->samples.assign(std::size_t(seconds * float(rate)), value);
    return c;
}

// Gives each test its own world and audio system. The world is declared first because the system's
// initializer uses it.
class HeadlessAudio : public ::testing::Test {
protected:
    World world;
    AudioSystem& sys = world.addSystem<AudioSystem>(&world);
    std::shared_ptr<AudioClip> halfSecond = constantClip(0.5f, 0.25f);

    AudioSource* source(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        // The object is attached last, since attaching enables the source and playOnAwake must
        // find the clip already set.
        SceneObject* o = world.createDetached("speaker");
        auto* s = o->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        s->playOnAwake = playOnAwake;
        world.attach(*o);
        return s;
    }
    std::vector<bool> playingOverFrames(AudioSource& s, int frames) {
        std::vector<bool> seen;
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            // Read after the step, so entry i is the state once i + 1 frames have passed.
            seen.push_back(s.isPlaying());
        }
        return seen;
    }
};

TEST_F(HeadlessAudio, ANonLoopingClipPlaysForItsLengthOfFrames) {
    AudioSource* s = source(halfSecond);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // 0.5 s is four frames of 0.125 s, so the source is playing after three of them and has ended
    // after the fourth.
    EXPECT_EQ(playingOverFrames(*s, 5), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(sys.mixer().voiceCount(), 0u) << "the silent mixer's voice ended with it";

    // Paused play (time scale 0) does not hold the sound back: it runs on unscaled time.
    world.time().setTimeScale(0);
    s->play();
    EXPECT_EQ(playingOverFrames(*s, 4), (std::vector<bool>{true, true, true, false}));
}

TEST_F(HeadlessAudio, ALoopingClipGoesOnAndWrapsItsTime) {
    AudioSource* s = source(halfSecond);
    s->setLoop(true);
    s->play();
    playingOverFrames(*s, 9);
    EXPECT_TRUE(s->isPlaying());
    // Nine frames make 1.125 s, which is two passes of 0.5 s and 0.125 s of a third.
    EXPECT_DOUBLE_EQ(s->time(), 0.125);
    s->setLoop(false);
    // Ending the loop lets the current pass finish: from 0.125 s, the third frame reaches 0.5 s.
    EXPECT_EQ(playingOverFrames(*s, 3), (std::vector<bool>{true, true, false}));
}

TEST_F(HeadlessAudio, PlayRestartsAndStopClipChangeAndDisableEndIt) {
    AudioSource* s = source(halfSecond);
    s->play();
    playingOverFrames(*s, 3);
    s->play();  // from the start again
    EXPECT_EQ(s->time(), 0.0);
    // Three frames had already passed before the restart, yet the full four are needed again.
    EXPECT_EQ(playingOverFrames(*s, 4), (std::vector<bool>{true, true, true, false}));

    s->play();
    s->stop();
    EXPECT_FALSE(s->isPlaying());

    s->play();
    s->setClip(halfSecond);  // the same clip changes nothing
    EXPECT_TRUE(s->isPlaying());
    s->setClip(constantClip(1.0f, 0.1f));
    EXPECT_FALSE(s->isPlaying());

    s->play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // Cleared so that the error found below can only come from the refused play().
    log().clear();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(
        log().contains("AudioSource on speaker: cannot play while the source is disabled "
                       "or its object inactive",
                       LogLevel::Error));
}

TEST_F(HeadlessAudio, PlayOnAwakeStartsOnEveryEnable) {
    AudioSource* s = source(halfSecond, true);
    EXPECT_TRUE(s->isPlaying());
    s->object().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->object().setActive(true);
    EXPECT_TRUE(s->isPlaying());
    AudioSource* silent = source(nullptr, true);
    EXPECT_FALSE(silent->isPlaying()) << "no clip, nothing to play";
}

TEST_F(HeadlessAudio, OneShotsLayerOverTheClipAndCountAsPlaying) {
    AudioSource* s = source(halfSecond);
    s->playOneShot(constantClip(0.25f, 0.5f));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip(), halfSecond) << "a one-shot leaves the clip alone";
    s->play();
    // The one-shot lasts two frames and the clip four, so the source counts as playing until the
    // longer one ends.
    EXPECT_EQ(playingOverFrames(*s, 4), (std::vector<bool>{true, true, true, false}));

    s->playOneShot(constantClip(1.0f, 0.5f));
    // Stopping ends one-shots as well as the clip, though this one has most of a second left.
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    world.step(kFrame);
    EXPECT_EQ(sys.mixer().voiceCount(), 0u);
}

TEST_F(HeadlessAudio, GlobalVolumeIsClampedAndReachable) {
    EXPECT_EQ(&audio(), &sys);
    EXPECT_FLOAT_EQ(audio().volume(), 1.0f);
    audio().setVolume(0.5f);
    EXPECT_FLOAT_EQ(sys.volume(), 0.5f);
    audio().setVolume(3.0f);
    EXPECT_FLOAT_EQ(sys.volume(), 1.0f);
    audio().setVolume(-1.0f);
    EXPECT_FLOAT_EQ(sys.volume(), 0.0f);
    // NaN compares false with both bounds, so a plain clamp would pass it on to every sample.
    audio().setVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(sys.volume(), 0.0f);
}

TEST_F(HeadlessAudio, VolumesScaleWhatTheMixerMakes) {
    AudioSource* s = source(halfSecond);
    s->setVolume(0.5f);
    audio().setVolume(0.5f);
    s->play();
    std::vector<float> out(2 * 64);
    // Rendering directly, with no world step, returns 64 interleaved stereo frames from the start
    // of the clip.
    sys.mixer().render(out.data(), 64);
    for (float v : out) ASSERT_FLOAT_EQ(v, 0.25f * 0.5f * 0.5f);
    s->setVolume(2.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    // The source is already playing, so this also shows that a volume change reaches a running
    // voice.
    sys.mixer().render(out.data(), 64);
    EXPECT_FLOAT_EQ(out[0], 0.25f * 0.5f);
}

TEST_F(HeadlessAudio, MusicAndSoundChannelsScaleOnlyTheirOwnSources) {
    AudioSource* tune = source(halfSecond);
    tune->music = true;
    tune->setVolume(1);  // a source marked music after it started takes its channel here
    AudioSource* splash = source(constantClip(0.5f, 0.5f));
    // True selects the music channel, false the sound channel.
    sys.setChannelVolume(true, 0.5f);
    sys.setChannelVolume(false, 0.0f);
    tune->play();
    splash->play();
    std::vector<float> out(2 * 64);
    sys.mixer().render(out.data(), 64);
    EXPECT_FLOAT_EQ(out[0], 0.25f * 0.5f) << "the sound channel is silent, the music at half";
    sys.setChannelVolume(false, 2.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(sys.channelVolume(false), 1.0f);
    sys.mixer().render(out.data(), 64);
    // The splash was started while its channel was silent and is heard once the channel opens:
    // 0.125 + 0.5 = 0.625.
    EXPECT_FLOAT_EQ(out[0], 0.25f * 0.5f + 0.5f);
    AudioSource* late = source(halfSecond);
    sys.setChannelVolume(false, 0.0f);
    late->play();
    sys.mixer().render(out.data(), 64);
    EXPECT_FLOAT_EQ(out[0], 0.25f * 0.5f) << "a source enabled later joins its channel";
}

TEST_F(HeadlessAudio, RecordingKeepsTheMixFrameForFrameWithoutACard) {
    AudioSource* s = source(halfSecond);
    world.step(kFrame);  // before the recording: not kept
    sys.startRecording();
    s->play();
    world.stepFrames(8, kFrame);  // one second: half of it sounding
    const std::string path = testing::TempDir() + "recording.wav";
    std::string error;
    ASSERT_TRUE(sys.writeRecording(path, error)) << error;
    auto clip = readWav(path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    // Exactly one second. The step taken before the recording would have added another 6000
    // frames.
    EXPECT_EQ(clip->frames(), 48000u);
    // Samples are interleaved, so 2 * 1000 is the left side of frame 1000. The clip sounds up to
    // frame 24000, which puts frame 40000 in the silence.
    EXPECT_NEAR(clip->samples[2 * 1000], 0.25f, 1e-3);
    EXPECT_NEAR(clip->samples[2 * 40000], 0.0f, 1e-3) << "silent once the clip has ended";
    // Writing the recording also ends it.
    EXPECT_FALSE(sys.mixer().recording());
}

TEST(AudioDevice, WithoutADeviceTheGameGoesOnSilentlyWithOneInfoLine) {
    // A driver that does not exist stands in for a machine without sound.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    World world;
    AudioSystem& sys = world.addSystem<AudioSystem>(&world);
    log().clear();
    EXPECT_FALSE(sys.openDevice());
    EXPECT_FALSE(sys.hasDevice());
    std::size_t infos = 0;
    for (const LogLine& l : log().lines())
        infos += l.level == LogLevel::Info && l.text.starts_with("audio: no sound device");
    EXPECT_EQ(infos, 1u);
    EXPECT_FALSE(log().contains("", LogLevel::Error));

    SceneObject* o = world.createObject("speaker");
    auto* s = o->addComponent<AudioSource>();
    s->setClip(constantClip(0.25f, 0.1f));
    s->play();
    world.step(kFrame);
    EXPECT_TRUE(s->isPlaying());
    world.step(kFrame);
    EXPECT_FALSE(s->isPlaying());
    // The environment belongs to the whole process, so later tests must find the variable as it
    // was, or absent if it was unset.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace sp::test
