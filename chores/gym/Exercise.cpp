/*
 * Takes the player through five hold-to-fill exercises, with taskIndex choosing the animation and
 * the dialogue line. A press sets SliderStatus, onFrame fills the slider, and a full slider
 * releases the button, hides the controls and schedules the next step by name. That step is either
 * nextTask, which offers the exercise taskIndex now points to, or one of the two closing event
 * lists.
 */
#include "chores/gym/Exercise.h"

#include "chores/ChoreProgress.h"
#include "core/dialogue/DialogueManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sp {

void Exercise::describe(TypeBuilder<Exercise>& t) {
    t.field("AnimationBool", &Exercise::AnimationBool);
    t.field("ExerciseName", &Exercise::ExerciseName);
    t.field("taskIndex", &Exercise::taskIndex).within(0, kLastExercise);
    t.field("ActionBtn", &Exercise::ActionBtn);
    t.field("ExerciseSlider", &Exercise::ExerciseSlider);
    t.field("SliderStatus", &Exercise::SliderStatus);
    t.field("SliderValue", &Exercise::SliderValue);
    t.field("SimpleExercise", &Exercise::SimpleExercise);
    t.field("MachineExercise", &Exercise::MachineExercise);
    t.op("ExercisesBtnDown", &Exercise::ExercisesBtnDown);
    t.op("ExercisesBtnUp", &Exercise::ExercisesBtnUp);
    t.op("nextTask", &Exercise::nextTask);
    t.op("Simplexercise", &Exercise::Simplexercise);
    t.op("Machinexercise", &Exercise::Machinexercise);
}

void Exercise::onFirstFrame() { invoke("nextTask", kStartDelay); }

void Exercise::onFrame() {
    chores::fill(SliderStatus, SliderValue, kFillRate, time().deltaTime(), ExerciseSlider.get());
    if (SliderValue < 1) return;
    // Must run before taskIndex changes: it switches off the animation of the current index, so
    // after the increment it would clear the next exercise's bool and leave this one playing.
    ExercisesBtnUp();
    chores::empty(SliderValue, ExerciseSlider.get());
    chores::showControls(ExerciseSlider.get(), ActionBtn.get(), false);
    chores::fadePark();
    // With kLastExercise at 4, indexes 0 to 2 chain on to the next, 3 ends in Simplexercise and 4
    // in Machinexercise.
    if (taskIndex < kLastExercise - 1) {
        ++taskIndex;
        logInfo(std::to_string(taskIndex));
        invoke("nextTask", kChainDelay);
    } else if (taskIndex == kLastExercise - 1) {
        // Moves to the fifth exercise without scheduling nextTask, so its controls stay hidden
        // until nextTask is called through its op.
        taskIndex = kLastExercise;
        invoke("Simplexercise", kEndDelay);
    } else {
        invoke("Machinexercise", kEndDelay);
    }
}

// Gives null and logs an error when the list is too short; the button handlers then skip the
// animation but still start or stop the filling.
const std::string* Exercise::animationOf(int exercise) const {
    if (exercise >= 0 && exercise < static_cast<int>(AnimationBool.size()))
        return &AnimationBool[std::size_t(exercise)];
    logError("Exercise: no animation for exercise " + std::to_string(exercise));
    return nullptr;
}

void Exercise::ExercisesBtnDown() {
    if (const std::string* anim = animationOf(taskIndex)) chores::animatePlayer(*anim, true);
    if (SliderValue <= 1) SliderStatus = true;
}

void Exercise::ExercisesBtnUp() {
    if (const std::string* anim = animationOf(taskIndex)) chores::animatePlayer(*anim, false);
    SliderStatus = false;
}

void Exercise::nextTask() {
    chores::showControls(ExerciseSlider.get(), ActionBtn.get(), true);
    // A missing name is passed over without a log, and the controls are shown all the same.
    if (taskIndex >= 0 && taskIndex < static_cast<int>(ExerciseName.size()))
        if (DialogueManager* dialogue = DialogueManager::Instance.get())
            dialogue->LoadDialogue(ExerciseName[std::size_t(taskIndex)]);
}

void Exercise::Simplexercise() { SimpleExercise.fire(); }
void Exercise::Machinexercise() { MachineExercise.fire(); }

}  // namespace sp
