/*
 * Runs a single hold-to-fill task: onFirstFrame schedules TaskStart to show the controls, the
 * button ops switch SliderStatus, and onFrame fills the slider until it reaches 1. The full slider
 * ends the hold, resets and hides the controls, and schedules TaskComplete to close the chore.
 */
#include "chores/office/OfficeWork.h"

#include "chores/ChoreProgress.h"
#include "core/gameplay/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void OfficeWork::describe(TypeBuilder<OfficeWork>& t) {
    t.field("AnimationBool", &OfficeWork::AnimationBool);
    t.field("ActionBtn", &OfficeWork::ActionBtn);
    t.field("WorkSlider", &OfficeWork::WorkSlider);
    t.field("SliderStatus", &OfficeWork::SliderStatus);
    t.field("SliderValue", &OfficeWork::SliderValue);
    t.field("Taskcomplete", &OfficeWork::Taskcomplete);
    t.op("WorkBtnDown", &OfficeWork::WorkBtnDown);
    t.op("WorkBtnUp", &OfficeWork::WorkBtnUp);
    t.op("TaskStart", &OfficeWork::TaskStart);
    t.op("TaskComplete", &OfficeWork::TaskComplete);
}

void OfficeWork::onFirstFrame() { invoke("TaskStart", kStartDelay); }

void OfficeWork::onFrame() {
    chores::fill(SliderStatus, SliderValue, kFillRate, time().deltaTime(), WorkSlider.get());
    if (SliderValue < 1) return;
    // Ends the hold even if the button is still down, so the animation stops and the reset slider
    // does not start filling again.
    WorkBtnUp();
    chores::empty(SliderValue, WorkSlider.get());
    chores::showControls(WorkSlider.get(), ActionBtn.get(), false);
    chores::fadePark();
    invoke("TaskComplete", kCompleteDelay);
}

void OfficeWork::WorkBtnDown() {
    chores::animatePlayer(AnimationBool, true);
    // Above 1 a press still plays the animation but does not start the filling.
    if (SliderValue <= 1) SliderStatus = true;
}

void OfficeWork::WorkBtnUp() {
    chores::animatePlayer(AnimationBool, false);
    SliderStatus = false;
}

void OfficeWork::TaskStart() { chores::showControls(WorkSlider.get(), ActionBtn.get(), true); }

void OfficeWork::TaskComplete() {
    // Comes before the list fires, so an entry in Taskcomplete that switches the player on again
    // is not undone. The list fires even without a GameManager.
    if (GameManager* gm = GameManager::Instance.get()) gm->playerActive(false);
    Taskcomplete.fire();
}

}  // namespace sp
