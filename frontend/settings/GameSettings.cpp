#include "frontend/settings/GameSettings.h"

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameTime.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Application.h"

namespace sp {

Ref<GameSettings> GameSettings::Instance;

namespace {
// The counter shows the frames of the last half second of real time, so it moves with the
// frame rate but stays readable.
constexpr double kFpsWindow = 0.5;
}  // namespace

void GameSettings::describe(TypeBuilder<GameSettings>& t) {
    t.field("fpsLabel", &GameSettings::fpsLabel);
}

int GameSettings::Get(const Setting& s) {
    return clamp(int(settings().get(s.key, s.fallback)), s.lowest, s.highest);
}

void GameSettings::Set(const Setting& s, int value) {
    settings().set(s.key, clamp(value, s.lowest, s.highest));
    Apply();
}

void GameSettings::Apply(bool atStart) {
    audio().setChannelVolume(true, float(Get(kMusicVolume)) / 100.0f);
    audio().setChannelVolume(false, float(Get(kSoundVolume)) / 100.0f);
    // The window only at start, and then only when the command line did not choose: F11 may
    // have switched it since, and changing a volume must not switch it back.
    Application& app = application();
    const bool fullscreen = Get(kFullscreen) == 1;
    if (atStart && !app.windowModeFromCommandLine && app.fullscreen() != fullscreen)
        app.setFullscreen(fullscreen);
    if (World* w = World::current()) {
        if (UiSystem* ui = w->system<UiSystem>())
            ui->textScale = Get(kTextSize) == 1 ? kLargeText : 1.0f;
        if (RenderSystem* render = w->system<RenderSystem>())
            render->quality = static_cast<QualityPreset>(Get(kQuality));
    }
    if (GameSettings* s = Instance.get()) s->showFps(Get(kShowFps) == 1);
}

void GameSettings::onCreate() {
    if (Instance) {
        // Switched off at once, so the copy's own counter never shows for its last frame.
        object().setActive(false);
        world().destroy(object());
        return;
    }
    Instance = this;
    object().markSurvive();
    Apply(true);
}

void GameSettings::showFps(bool on) {
    if (TextLabel* label = fpsLabel.get()) label->object().setActive(on);
    countedSince_ = -1;
}

void GameSettings::onFrame() {
    TextLabel* label = fpsLabel.get();
    if (!label || !label->object().activeInHierarchy()) return;
    const double now = time().unscaledTime();
    if (countedSince_ < 0) {
        countedSince_ = now;
        framesCounted_ = 0;
        return;
    }
    ++framesCounted_;
    if (now - countedSince_ < kFpsWindow) return;
    label->text = std::to_string(int(std::lround(framesCounted_ / (now - countedSince_)))) + " FPS";
    countedSince_ = now;
    framesCounted_ = 0;
}

}  // namespace sp
