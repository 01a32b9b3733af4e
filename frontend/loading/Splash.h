#pragma once
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Slider.h"

namespace sp {

// The first screen of the game: after two seconds it shows its bar and loads the main menu
// in the background.
class Splash : public Component {
public:
    static constexpr std::string_view kTypeName = "Splash";
    static void describe(TypeBuilder<Splash>& t);

    // Shown when loading begins (the bar and its frame).
    Ref<SceneObject> game_obj;
    // The load's progress, 0 to 1.
    Ref<Slider> sliderBar_obj;

    static constexpr float kSpawnDelay = 2.0f;
    // The bar is full at this load progress.
    static constexpr float kBarFull = 0.99f;

    void onFirstFrame() override;

    void SpawnObject();
    void start_load_scene_bar_fn(std::string Scene);
    Routine load_scene_bar_fn(std::string Scene);
};

}  // namespace sp
