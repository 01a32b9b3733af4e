#pragma once
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// The player's own settings: music and sound volume, the quality preset (shadows and
// resolution), fullscreen, text size and the frame counter. Kept in the settings store under keys
// of their own (never the game's), applied when the game starts and again at once whenever the
// settings screen changes one. The first copy (every scene carries one, so a run may start
// anywhere) stays for the whole run and shows the frame counter; later copies remove themselves.
class GameSettings : public Component {
public:
    static constexpr std::string_view kTypeName = "GameSettings";
    static void describe(TypeBuilder<GameSettings>& t);

    static Ref<GameSettings> Instance;

    // Shows the frames per second while the setting is on.
    Ref<TextLabel> fpsLabel;

    // One setting: its key in the store, its default and its range.
    struct Setting {
        std::string_view key;
        int fallback, lowest, highest;
    };
    static constexpr Setting kMusicVolume{"settings.musicVolume", 80, 0, 100};   // percent
    static constexpr Setting kSoundVolume{"settings.soundVolume", 100, 0, 100};  // percent
    static constexpr Setting kQuality{"settings.quality", 2, 0, 2};  // low, medium, high
    static constexpr Setting kFullscreen{"settings.fullscreen", 0, 0, 1};
    static constexpr Setting kTextSize{"settings.textSize", 0, 0, 1};  // 0 normal, 1 large
    static constexpr Setting kShowFps{"settings.showFps", 0, 0, 1};
    // How much larger "large" text is drawn.
    static constexpr float kLargeText = 1.25f;

    // The stored value, kept within its range (a damaged store reads as the nearest value).
    static int Get(const Setting& s);
    // Stores the value (clamped) and applies the settings at once (the window is switched by
    // the settings screen itself).
    static void Set(const Setting& s, int value);
    // Puts the stored settings into effect: volumes, quality, text size, the frame counter, and at
    // start the window (unless the command line chose it).
    static void Apply(bool atStart = false);

    void onCreate() override;
    void onFrame() override;

private:
    void showFps(bool on);
    double countedSince_ = -1;
    int framesCounted_ = 0;
};

}  // namespace sp
