#pragma once
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// The settings screen of the main menu and the park's pause panel: shows the stored settings
// each time it opens, and its controls change them at once.
class SettingsPanel : public Component {
public:
    static constexpr std::string_view kTypeName = "SettingsPanel";
    static void describe(TypeBuilder<SettingsPanel>& t);

    // Volumes, 0 to 1.
    Ref<Slider> musicSlider;
    Ref<Slider> soundSlider;
    // Say "On" or "Off".
    Ref<TextLabel> fullscreenLabel;
    Ref<TextLabel> fpsLabel;
    // Frames around the quality preset in use: low, medium, high.
    Ref<Image> lowQualityFrame;
    Ref<Image> mediumQualityFrame;
    Ref<Image> highQualityFrame;
    // Frames around the text-size choice in use.
    Ref<Image> normalTextFrame;
    Ref<Image> largeTextFrame;

    void onEnable() override;

    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void SetQuality(int preset);
    void ToggleFullscreen();
    void SetTextSize(int size);
    void ToggleShowFps();
    // Shows the stored settings on the controls.
    void Refresh();
};

}  // namespace sp
