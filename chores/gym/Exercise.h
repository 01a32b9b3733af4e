#pragma once
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace sp {

// The gym workout: five exercises in a row, each named on the dialogue strip and done by
// holding the exercise button, which plays its animation on the player and fills the slider.
// The first three lead on to the next by themselves; the fourth ends in SimpleExercise and the
// fifth (on a machine) in MachineExercise, each a second after its slider fills.
class Exercise : public Component {
public:
    static constexpr std::string_view kTypeName = "Exercise";
    static void describe(TypeBuilder<Exercise>& t);

    // Slider per second of holding: each exercise takes 8 seconds.
    static constexpr float kFillRate = 0.125f;
    static constexpr int kLastExercise = 4;
    // Seconds before the first exercise is offered.
    static constexpr float kStartDelay = 2.0f;
    // Seconds from one of the first three filling to the next being offered.
    static constexpr float kChainDelay = 1.5f;
    // Seconds from the fourth or fifth filling to its event list.
    static constexpr float kEndDelay = 1.0f;

    // For exercise i, the player's animator bool that plays it.
    std::vector<std::string> AnimationBool;
    // For exercise i, the line shown when it is offered.
    std::vector<std::string> ExerciseName;
    int taskIndex = 0;
    // The exercise button; its pointer-down and pointer-up entries call ExercisesBtnDown and
    // ExercisesBtnUp.
    Ref<Button> ActionBtn;
    Ref<Slider> ExerciseSlider;
    bool SliderStatus = false;
    float SliderValue = 0;
    EventList SimpleExercise;
    EventList MachineExercise;

    void onFirstFrame() override;
    void onFrame() override;

    void ExercisesBtnDown();
    void ExercisesBtnUp();
    void nextTask();
    void Simplexercise();
    void Machinexercise();

private:
    const std::string* animationOf(int exercise) const;
};

}  // namespace sp
