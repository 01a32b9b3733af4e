/*
 * Follows a setting from the screen to the store and on to sound, text size, picture quality,
 * window and frame counter, and back again after a restart. GameSettings applies the stored values
 * when it starts, and SettingsPanel shows them and passes changes on. The single Instance of
 * GameSettings is static and outlives a world, so the fixture clears it around each test, and a
 * test that starts the game twice clears it in between. Volumes are stored as whole percentages
 * under keys that begin with "settings.".
 */
#include <gtest/gtest.h>

#include "frontend/settings/GameSettings.h"
#include "frontend/settings/SettingsPanel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Application.h"
#include "tests/frontend/FrontendFixture.h"

namespace sp::test {
namespace {

using S = GameSettings;

// The settings as the scenes carry them: the run's GameSettings with its frame counter, and a
// settings screen with its controls.
class Settings : public FrontendFixture {
protected:
    Text* fps = nullptr;
    SettingsPanel* panel = nullptr;
    Slider *music = nullptr, *sound = nullptr;
    Text *fullscreenLabel = nullptr, *fpsState = nullptr;

    void SetUp() override {
        FrontendFixture::SetUp();
        // If an Instance were still registered from before, the new GameSettings would take itself
        // for a later copy and remove itself.
        GameSettings::Instance.reset();
    }
    void TearDown() override {
        GameSettings::Instance.reset();
        FrontendFixture::TearDown();
    }
    // The root is built detached and attached last, so GameSettings wakes with fpsLabel already
    // set. The label begins inactive, which leaves it to the stored setting to show it.
    void startGame() {
        SceneObject* root = world->createDetached("GameSettings");
        fps = make<Text>("Fps", root);
        fps->object().setActive(false);
        root->addComponent<GameSettings>()->fpsLabel = fps;
        world->attach(*root);
    }
    // As in startGame(), all controls are wired before attaching starts the panel, which fills
    // them at that moment: tests read them straight afterwards without stepping a frame. The panel
    // also opens without a running GameSettings, as the damaged store test does.
    void openPanel() {
        SceneObject* screen = world->createDetached("SettingsScreen");
        music = make<Slider>("Music", screen);
        sound = make<Slider>("Sounds", screen);
        fullscreenLabel = make<Text>("FullScreen", screen);
        fpsState = make<Text>("ShowFps", screen);
        panel = screen->addComponent<SettingsPanel>();
        panel->musicSlider = music;
        panel->soundSlider = sound;
        panel->fullscreenLabel = fullscreenLabel;
        panel->fpsLabel = fpsState;
        world->attach(*screen);
    }
};

TEST_F(Settings, FreshInstallationPlaysAtItsDefaultsAndTheScreenShowsThem) {
    startGame();
    openPanel();
    // channelVolume(true) is the music and channelVolume(false) the other sounds.
    EXPECT_FLOAT_EQ(audio().channelVolume(true), 0.8f);
    EXPECT_FLOAT_EQ(audio().channelVolume(false), 1.0f);
    EXPECT_FLOAT_EQ(world->system<UiSystem>()->textScale, 1.0f);
    EXPECT_EQ(world->system<RenderSystem>()->quality, QualityPreset::High);
    EXPECT_FALSE(fps->object().activeSelf());
    EXPECT_FLOAT_EQ(music->value(), 0.8f);
    EXPECT_FLOAT_EQ(sound->value(), 1.0f);
    EXPECT_EQ(fullscreenLabel->text, "Off");
    EXPECT_EQ(fpsState->text, "Off");
}

TEST_F(Settings, ChangesApplyAtOnceAndSurviveARestartUnderKeysOfTheirOwn) {
    // A folder named here lets the second start open the same store as the first.
    const auto folder = scenesDir / "store";
    openSettings(folder);
    settings().set("Cash", 1234);
    startGame();
    openPanel();
    callOp(*panel, "SetMusicVolume", Arg::ofFloat(0.25f));
    panel->SetSoundVolume(0.5f);
    // Both calls take an index: text size 1 is the large text and quality 0 is Low. Each differs
    // from its default, so a value found after the restart cannot be a default that slipped in.
    panel->SetTextSize(1);
    panel->SetQuality(0);
    panel->ToggleShowFps();
    EXPECT_FLOAT_EQ(audio().channelVolume(true), 0.25f) << "at once";
    EXPECT_FLOAT_EQ(world->system<UiSystem>()->textScale, S::kLargeText);
    EXPECT_EQ(world->system<RenderSystem>()->quality, QualityPreset::Low);
    EXPECT_TRUE(fps->object().activeSelf());
    EXPECT_EQ(fpsState->text, "On");
    EXPECT_EQ(settings().get("Cash", 0), 1234) << "the game's own keys are never touched";

    // The game starts again on the same store, in a new world.
    world.reset();
    // The old world and the old Instance are both gone before the store is opened again, so the
    // values checked below can come from nowhere but the store.
    GameSettings::Instance.reset();
    openSettings(folder);
    world = std::make_unique<World>();
    EngineConfig config;
    config.scenesDir = scenesDir.string();
    // A new World needs its systems before startGame(), because GameSettings hands its values to
    // the UI and render systems as it starts.
    installEngineSystems(*world, config);
    startGame();
    EXPECT_FLOAT_EQ(audio().channelVolume(true), 0.25f);
    EXPECT_FLOAT_EQ(audio().channelVolume(false), 0.5f);
    EXPECT_FLOAT_EQ(world->system<UiSystem>()->textScale, S::kLargeText);
    EXPECT_TRUE(fps->object().activeSelf());
    EXPECT_EQ(world->system<RenderSystem>()->quality, QualityPreset::Low);
    // The volume 0.25 is kept as 25.
    EXPECT_EQ(settings().get("settings.musicVolume", -1), 25);
}

TEST_F(Settings, ADamagedStoreReadsAsTheNearestSetting) {
    // Both values lie outside their ranges, one above and one below. Reading pulls them to the
    // nearest end, 100 and 0.
    settings().set("settings.musicVolume", 500);
    settings().set("settings.textSize", -3);
    EXPECT_EQ(S::Get(S::kMusicVolume), 100);
    EXPECT_EQ(S::Get(S::kTextSize), 0);
    openPanel();
    panel->SetSoundVolume(7.0f);  // a slider never sends this, an event list might
    // Writing is limited as well: 7.0 would be 700 percent and is stored as 100.
    EXPECT_EQ(settings().get("settings.soundVolume", -1), 100);
}

TEST_F(Settings, TheWindowFollowsTheSettingUnlessTheCommandLineChose) {
    Application& app = application();
    std::vector<bool> switched;
    bool window = false;
    // The setter notes each switch and keeps the state for the getter, so the pair behaves like a
    // real window and the order of switches can be compared.
    app.fullscreenSetter = [&](bool on) { switched.push_back(on), window = on; };
    app.fullscreenGetter = [&] { return window; };
    settings().set("settings.fullscreen", 1);
    app.windowModeFromCommandLine = true;
    startGame();
    EXPECT_TRUE(switched.empty()) << "--windowed wins at start";
    // The first GameSettings has to leave both the world and Instance, or the second start would
    // count as a copy and apply nothing.
    world->destroyImmediate(*world->find("GameSettings"));
    GameSettings::Instance.reset();
    app.windowModeFromCommandLine = false;
    startGame();
    EXPECT_EQ(switched, std::vector<bool>{true});

    openPanel();
    EXPECT_EQ(fullscreenLabel->text, "On");
    panel->SetMusicVolume(0.1f);
    EXPECT_EQ(switched.size(), 1u) << "changing a volume leaves the window alone";
    panel->ToggleFullscreen();
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));
    EXPECT_EQ(fullscreenLabel->text, "Off");
    EXPECT_EQ(S::Get(S::kFullscreen), 0);
}

TEST_F(Settings, TheFrameCounterCountsRealFramesAndOneCopyServesTheRun) {
    settings().set("settings.showFps", 1);
    startGame();
    GameSettings* first = GameSettings::Instance.get();
    // Forty frames at 60 a second are two thirds of a second, by which time the counter has
    // written its text.
    frames(40);
    EXPECT_EQ(fps->text, "60 FPS");
    world->time().setTimeScale(0);  // a paused park still counts its frames
    frames(40);
    EXPECT_EQ(fps->text, "60 FPS");
    SceneObject* copy = world->createDetached("Copy");
    copy->addComponent<GameSettings>();
    world->attach(*copy);
    // A frame passes before the checks, so the copy need not vanish the moment it is attached.
    frames(1);
    EXPECT_EQ(GameSettings::Instance.get(), first);
    EXPECT_EQ(world->find("Copy"), nullptr) << "a later copy removes itself";
}

}  // namespace
}  // namespace sp::test
