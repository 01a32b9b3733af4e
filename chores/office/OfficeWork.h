#pragma once
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace sp {

// The office chore: the player works at the desk while holding the work button, which fills
// the progress slider. A full slider fades the screen, switches the player off and fires
// Taskcomplete 1.1 seconds later.
class OfficeWork : public Component {
public:
    static constexpr std::string_view kTypeName = "OfficeWork";
    static void describe(TypeBuilder<OfficeWork>& t);

    // Slider per second of holding: a full slider takes about 13.3 seconds.
    static constexpr float kFillRate = 0.075f;
    // Seconds before the button and slider are offered.
    static constexpr float kStartDelay = 2.0f;
    // Seconds from the full slider to Taskcomplete, while the fade is up.
    static constexpr float kCompleteDelay = 1.1f;

    // The player's animator bool that plays the working animation.
    std::string AnimationBool;
    // The work button; its pointer-down and pointer-up entries call WorkBtnDown and WorkBtnUp.
    Ref<Button> ActionBtn;
    Ref<Slider> WorkSlider;
    bool SliderStatus = false;
    float SliderValue = 0;
    EventList Taskcomplete;

    void onFirstFrame() override;
    void onFrame() override;

    void WorkBtnDown();
    void WorkBtnUp();
    void TaskStart();
    void TaskComplete();
};

}  // namespace sp
