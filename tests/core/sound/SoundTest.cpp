/*
 * Tests the audio components in a running world: a music player with a single channel, a toggle
 * button for background music and a sound placed in a trigger zone. Player and toggle both keep
 * their first live copy in a static reference, and later copies remove their own objects, which
 * lets music carry on over a scene change. That change is tested with small scene files written to
 * a temporary directory and loaded through the engine systems; the other tests run on the park
 * fixture with an audio system added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/CoreTypes.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundPlayer.h"
#include "core/sound/soundHandler.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/core/ParkFixture.h"

namespace sp::test {
namespace {

class Sound : public ParkFixture {
protected:
    AudioSystem& audioSystem = world.addSystem<AudioSystem>(&world);

    AudioSource* source(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr) {
        // Built detached so that playOnAwake is off and the clip is set before the object joins
        // the world; attached first, it could wake with the defaults.
        SceneObject* o = world.createDetached(name);
        auto* s = o->addComponent<AudioSource>();
        s->playOnAwake = false;
        if (clip) s->setClip(std::move(clip));
        world.attach(*o);
        return s;
    }
};

TEST_F(Sound, TheMusicPlayerPlaysOneClipAtATime) {
    AudioSource* channel = source("Music");
    auto* music = channel->object().addComponent<SoundManager>();
    music->audioSource = channel;
    auto park = synth::tone(440, 2), ride = synth::tone(660, 2);
    music->PlaySound(park);
    // Lets the first clip advance, so a time under 0.05 after the switch means the channel started
    // over.
    frames(5);
    music->PlaySound(ride);
    frames(1);
    EXPECT_EQ(channel->clip(), ride);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_LT(channel->time(), 0.05) << "from its start";
    EXPECT_EQ(audioSystem.mixer().voiceCount(), 1u) << "the first clip no longer sounds";
}

TEST_F(Sound, TheFirstMusicPlayerAndToggleStayAndLaterCopiesRemoveThemselves) {
    SceneObject* first = world.createObject("Music");
    auto* keeper = first->addComponent<SoundManager>();
    auto* toggle = first->addComponent<soundHandler>();
    // A Ref turns false once its object is destroyed, so it can be tested after the copy has gone;
    // a raw pointer would dangle.
    Ref<SceneObject> copy = world.createObject("MusicCopy");
    copy->addComponent<SoundManager>();
    copy->addComponent<soundHandler>();
    frames(1);
    EXPECT_EQ(SoundManager::instance.get(), keeper);
    EXPECT_EQ(soundHandler::instSound.get(), toggle);
    EXPECT_TRUE(first->survives());
    EXPECT_FALSE(copy) << "the copy is gone";
}

// Two scenes that each hold a music player; the first plays a loop from its source.
class SoundAcrossScenes : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sound_scenes_" + std::to_string(::getpid()));
    World world;

    void SetUp() override {
        registerPlatformTypes();
        registerCoreTypes();
        openSettingsInMemory();
        std::filesystem::create_directories(dir / "templates");
        write("BuildList.yaml", "- Menu\n- Park\n");
        // Both scenes use the same object name and layout and differ only in the clip, so the
        // clip's name later tells which player survived.
        for (const char* scene : {"Menu", "Park"})
            write(std::string(scene) + ".yaml",
                  "scene: " + std::string(scene) +
                      "\nobjects:\n"
                      "  - name: Music\n    components:\n"
                      "      - {type: AudioSource, fields: {clip: " +
                      (std::string(scene) == "Menu" ? "tune_menu" : "tune_park") +
                      ", loop: true, playOnAwake: true}}\n"
                      "      - {type: SoundManager, fields: {audioSource: {object: Music, type: "
                      "AudioSource}}}\n");
        EngineConfig config;
        config.scenesDir = dir.string();
        installEngineSystems(world, config);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a scene is loaded.
        std::ofstream(dir / name) << text;
    }
};

TEST_F(SoundAcrossScenes, LoadingASceneWithASecondPlayerKeepsTheFirstAndItsClip) {
    ASSERT_TRUE(sceneManager()->loadSceneNow("Menu"));
    world.stepFrames(30, 1.0f / 60);
    SoundManager* keeper = SoundManager::instance.get();
    ASSERT_TRUE(keeper);
    AudioSource* channel = keeper->audioSource.get();
    ASSERT_TRUE(channel && channel->isPlaying());
    // Taken after 30 frames of 1/60 s, about half a second in; the clip must be past this mark
    // after another 30 frames in the new scene.
    const double before = channel->time();

    ASSERT_TRUE(sceneManager()->loadSceneNow("Park"));
    world.stepFrames(30, 1.0f / 60);
    EXPECT_EQ(SoundManager::instance.get(), keeper);
    EXPECT_EQ(channel->clip()->name, "tune_menu");
    EXPECT_GT(channel->time(), before) << "the clip plays on without restarting";
    std::size_t players = world.findComponents<SoundManager>(true).size();
    EXPECT_EQ(players, 1u);
    EXPECT_EQ(world.system<AudioSystem>()->mixer().voiceCount(), 1u) << "the copy never sounded";
}

TEST_F(Sound, TheToggleStopsThenRestartsTheMusicAndSwapsItsPicture) {
    AudioSource* bg = source("Background", synth::tone(440, 5));
    SceneObject* button = world.createObject("SoundButton");
    auto* image = button->addComponent<Image>();
    auto* group = button->addComponent<CanvasGroup>();
    group->alpha = 0.4f;
    auto* toggle = world.createObject("Toggle")->addComponent<soundHandler>();
    toggle->soundBtn = button->addComponent<Button>();
    toggle->bgAudio = bg;
    toggle->On = std::make_shared<Sprite>();
    toggle->Off = std::make_shared<Sprite>();
    bg->play();

    // With the music playing, the first call stops it and leaves audioCheck true; the next
    // reverses both, so true here means stopped.
    toggle->playStop();
    EXPECT_FALSE(bg->isPlaying());
    EXPECT_EQ(image->sprite, toggle->Off);
    EXPECT_TRUE(toggle->audioCheck);
    EXPECT_TRUE(log().contains("s", LogLevel::Info));
    toggle->playStop();
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_EQ(image->sprite, toggle->On);
    EXPECT_FALSE(toggle->audioCheck);
    EXPECT_TRUE(log().contains("p", LogLevel::Info));
    toggle->setAlpha();
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(Sound, APlacedSoundPlaysOnEveryEntryAtOnceOrAfterItsDelay) {
    for (bool delayed : {false, true}) {
        SCOPED_TRACE(delayed);
        AudioSource* splash = source("Splash", synth::tone(300, 0.2f));
        // The second pass stands 20 units away because the first pass's zone and visitor are still
        // in the world.
        SceneObject* z = zone("Pool", {delayed ? 20.0f : 0.0f, 0, 0});
        auto* player = z->addComponent<SoundPlayer>();
        player->Audio = splash;
        player->delayTime = delayed;
        player->timer = 1.5f;
        SceneObject* box = visitor("Box", {delayed ? 20.0f : 0.0f, 10, 0});
        frames(1);
        moveTo(box, z->transform().position());
        EXPECT_EQ(splash->isPlaying(), !delayed);
        if (delayed) {
            // 1.4 s is short of the 1.5 s delay and 1.6 s is past it, with the 0.2 s tone still
            // sounding.
            seconds(1.4f);
            EXPECT_FALSE(splash->isPlaying());
            seconds(0.2f);
            EXPECT_TRUE(splash->isPlaying());
        }
        // Longer than the 0.2 s tone, so it has died away and the last check can pass only through
        // the new entry.
        seconds(1);
        moveTo(box, z->transform().position() + glm::vec3(0, 10, 0));
        moveTo(box, z->transform().position());
        seconds(delayed ? 1.6f : 0);
        EXPECT_TRUE(splash->isPlaying()) << "each entry plays again";
    }
}

}  // namespace
}  // namespace sp::test
