/*
 * Carries values between the settings controls and GameSettings. A control's operation stores its
 * value through GameSettings::Set, which clamps it and applies the settings; Refresh then reads
 * the result back, so the screen shows what was kept rather than what was asked for. Opening the
 * panel runs the same Refresh.
 */
#include "frontend/settings/SettingsPanel.h"

#include <cmath>

#include "frontend/settings/GameSettings.h"
#include "platform/window/Application.h"

namespace sp {

namespace {
using S = GameSettings;
const char* onOff(bool on) { return on ? "On" : "Off"; }
// Rounds to the nearest percent: 0.296 gives 30, where a plain cast would give 29.
int percent(float volume) { return int(std::lround(volume * 100.0f)); }
}  // namespace

void SettingsPanel::describe(TypeBuilder<SettingsPanel>& t) {
    t.field("musicSlider", &SettingsPanel::musicSlider);
    t.field("soundSlider", &SettingsPanel::soundSlider);
    t.field("fullscreenLabel", &SettingsPanel::fullscreenLabel);
    t.field("fpsLabel", &SettingsPanel::fpsLabel);
    t.field("lowQualityFrame", &SettingsPanel::lowQualityFrame);
    t.field("mediumQualityFrame", &SettingsPanel::mediumQualityFrame);
    t.field("highQualityFrame", &SettingsPanel::highQualityFrame);
    t.field("normalTextFrame", &SettingsPanel::normalTextFrame);
    t.field("largeTextFrame", &SettingsPanel::largeTextFrame);
    t.op<float>("SetMusicVolume", &SettingsPanel::SetMusicVolume);
    t.op<float>("SetSoundVolume", &SettingsPanel::SetSoundVolume);
    t.op<int>("SetQuality", &SettingsPanel::SetQuality);
    t.op("ToggleFullscreen", &SettingsPanel::ToggleFullscreen);
    t.op<int>("SetTextSize", &SettingsPanel::SetTextSize);
    t.op("ToggleShowFps", &SettingsPanel::ToggleShowFps);
    t.op("Refresh", &SettingsPanel::Refresh);
}

void SettingsPanel::onEnable() { Refresh(); }

void SettingsPanel::Refresh() {
    // Without notifying: showing a value is not the player changing it.
    if (Slider* s = musicSlider.get())
        s->setValueWithoutNotify(float(S::Get(S::kMusicVolume)) / 100.0f);
    if (Slider* s = soundSlider.get())
        s->setValueWithoutNotify(float(S::Get(S::kSoundVolume)) / 100.0f);
    // The window as it is: F11 may have switched it since the setting was stored.
    if (TextLabel* l = fullscreenLabel.get()) l->text = onOff(application().fullscreen());
    if (TextLabel* l = fpsLabel.get()) l->text = onOff(S::Get(S::kShowFps) == 1);
    const int quality = S::Get(S::kQuality);
    // The order must match the preset numbers 0, 1 and 2, since the position is compared with the
    // stored quality: for 1 the middle frame is enabled and the other two are disabled.
    const Ref<Image>* frames[] = {&lowQualityFrame, &mediumQualityFrame, &highQualityFrame};
    for (int i = 0; i < 3; ++i)
        if (Image* f = frames[i]->get()) f->setEnabled(i == quality);
    const bool large = S::Get(S::kTextSize) == 1;
    if (Image* f = normalTextFrame.get()) f->setEnabled(!large);
    if (Image* f = largeTextFrame.get()) f->setEnabled(large);
}

void SettingsPanel::SetMusicVolume(float volume) { S::Set(S::kMusicVolume, percent(volume)); }
void SettingsPanel::SetSoundVolume(float volume) { S::Set(S::kSoundVolume, percent(volume)); }

void SettingsPanel::SetQuality(int preset) {
    // A preset out of range is clamped by Set, so 5 is stored as 2 and Refresh marks the high
    // frame.
    S::Set(S::kQuality, preset);
    Refresh();
}

void SettingsPanel::ToggleFullscreen() {
    // Starts from the window's real state, not the stored one, so that a toggle always changes
    // what the player sees.
    const bool on = !application().fullscreen();
    S::Set(S::kFullscreen, on ? 1 : 0);
    // Set does not switch the window, because its Apply leaves the window alone except at start.
    // This must also come before Refresh, which reads the label's state from the window.
    application().setFullscreen(on);
    Refresh();
}

void SettingsPanel::SetTextSize(int size) {
    S::Set(S::kTextSize, size);
    Refresh();
}

void SettingsPanel::ToggleShowFps() {
    S::Set(S::kShowFps, S::Get(S::kShowFps) == 1 ? 0 : 1);
    Refresh();
}

}  // namespace sp
