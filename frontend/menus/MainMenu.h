#pragma once
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Slider.h"

namespace sp {

// The title menu: play (through the loading panel to the level selection) and the three
// links out of the game.
class MainMenu : public Component {
public:
    static constexpr std::string_view kTypeName = "MainMenu";
    static void describe(TypeBuilder<MainMenu>& t);

    // The loading panel, shown when play is pressed.
    Ref<SceneObject> Loading;
    // Its progress bar, 0 to 1.
    Ref<Slider> loadingSlider;

    // Seconds of scaled time between the press and the start of the load, so the panel's
    // opening remark can be read.
    static constexpr float kWaitBeforeLoading = 1.5f;
    // The bar is full at this load progress.
    static constexpr float kBarFull = 0.9f;

    void Play();
    void MoreGames();
    void RateUs();
    void PrivacyPolicy();

    void start_LoadScene(std::string levelName);
    Routine LoadScene(std::string levelName);
};

}  // namespace sp
