#pragma once
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace sp {

// The activity picker: a button per activity of the chain, unlocked up to the highest
// activity the player reached; the choice is stored at once and play opens the park.
class LevelSelection : public Component {
public:
    static constexpr std::string_view kTypeName = "LevelSelection";
    static void describe(TypeBuilder<LevelSelection>& t);

    // Parent of the level buttons: child i is activity i's button, and its first child the
    // button's lock icon.
    Ref<SceneObject> levels;
    // The loading panel's progress bar, 0 to 1.
    Ref<Slider> LoadingBar;
    Ref<SceneObject> Loading;
    // Interactable once an activity has been chosen.
    Ref<Button> Play;

    static constexpr float kWaitBeforeLoading = 0.5f;
    // The bar is full at this load progress.
    static constexpr float kBarFull = 0.99f;

    void onFirstFrame() override;

    void PlayLevel(int lvl);
    void PlayGame();
    void BackFun();

    void start_loadScene(std::string sceneName);
    Routine loadScene(std::string sceneName);

private:
    void unlock(SceneObject& button);
};

}  // namespace sp
