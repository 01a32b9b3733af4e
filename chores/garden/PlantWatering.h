#pragma once
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace sp {

// The garden chore: three plants watered in turn. At each plant its own camera shows the
// player; holding the water button plays the watering animation and the spray and fills the
// slider. A full slider hands the view back to the player's camera, shows the trigger and trail
// to the next plant with a line saying where to go, and after the third plant fires PlantEvent.
class PlantWatering : public Component {
public:
    static constexpr std::string_view kTypeName = "PlantWatering";
    static void describe(TypeBuilder<PlantWatering>& t);

    // Slider per second of holding: one plant takes about 6.7 seconds.
    static constexpr float kFillRate = 0.15f;
    static constexpr int kLastPlant = 2;

    // The player's animator bool that plays the watering animation.
    std::string Animation;
    // The line shown after plant i is done (i = 0, 1).
    std::vector<std::string> Dialogue;
    int taskIndex = 0;
    // The water button; its pointer-down and pointer-up entries call PlantBtnDown and PlantBtnUp.
    Ref<Button> ActionBtn;
    Ref<sp::Slider> Slider;
    bool SliderStatus = false;
    float SliderValue = 0;
    EventList PlantEvent;
    // The way to the next plant, shown after plant i is done (i = 0, 1).
    std::vector<Ref<SceneObject>> Triggers;
    std::vector<Ref<SceneObject>> Trails;
    // The camera at plant i (i = 0, 1, 2), handed back when plant i is done.
    std::vector<Ref<SceneObject>> Cameras;
    Ref<ParticleSystem> WaterParticle;

    void onFirstFrame() override;
    void onFrame() override;

    void PlantBtnDown();
    void PlantBtnUp();
    void nexttaskWait(float wait);
    void nextTask();
    void PlantNextTask();
    void plantevent();

private:
    void spray(bool on);
    SceneObject* cameraOf(int plant) const;
};

}  // namespace sp
