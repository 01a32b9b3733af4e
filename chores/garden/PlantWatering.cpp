/*
 * Runs a hold-to-fill chore over three plants, with taskIndex naming the plant in progress. The
 * button ops set SliderStatus, and onFrame passes it to the fill and acts once SliderValue reaches
 * 1. It then releases the button, resets the slider, hides the controls and either moves on
 * through PlantNextTask or ends the chore with PlantEvent. The controls come back only through
 * nextTask, which onFirstFrame schedules for the first plant; for later plants it has to be called
 * through the registered ops.
 */
#include "chores/garden/PlantWatering.h"

#include <algorithm>

#include "chores/ChoreProgress.h"
#include "core/dialogue/DialogueManager.h"
#include "core/gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/core/World.h"

namespace sp {

namespace {
template <class T>
const T* at(const std::vector<T>& list, int i) {
    // The sign is tested before the cast to size_t, where -1 would become a huge index. The
    // pointer returned is good only until the list is resized.
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[std::size_t(i)] : nullptr;
}

void show(const std::vector<Ref<SceneObject>>& list, int i) {
    if (const Ref<SceneObject>* o = at(list, i))
        if (SceneObject* obj = o->get()) obj->setActive(true);
}
}  // namespace

void PlantWatering::describe(TypeBuilder<PlantWatering>& t) {
    t.field("Animation", &PlantWatering::Animation);
    t.field("Dialogue", &PlantWatering::Dialogue);
    t.field("taskIndex", &PlantWatering::taskIndex).within(0, kLastPlant);
    t.field("ActionBtn", &PlantWatering::ActionBtn);
    t.field("Slider", &PlantWatering::Slider);
    t.field("SliderStatus", &PlantWatering::SliderStatus);
    t.field("SliderValue", &PlantWatering::SliderValue);
    t.field("PlantEvent", &PlantWatering::PlantEvent);
    t.field("Triggers", &PlantWatering::Triggers);
    t.field("Trails", &PlantWatering::Trails);
    t.field("Cameras", &PlantWatering::Cameras);
    t.field("WaterParticle", &PlantWatering::WaterParticle);
    t.op("PlantBtnDown", &PlantWatering::PlantBtnDown);
    t.op("PlantBtnUp", &PlantWatering::PlantBtnUp);
    t.op<float>("nexttaskWait", &PlantWatering::nexttaskWait);
    t.op("nextTask", &PlantWatering::nextTask);
    t.op("PlantNextTask", &PlantWatering::PlantNextTask);
    t.op("plantevent", &PlantWatering::plantevent);
}

void PlantWatering::onFirstFrame() { nexttaskWait(2); }

void PlantWatering::onFrame() {
    chores::fill(SliderStatus, SliderValue, kFillRate, time().deltaTime(), Slider.get());
    if (SliderValue < 1) return;
    // The player may still be holding the button when the slider fills, so the release is done
    // here; it also stops the filling.
    PlantBtnUp();
    // If SliderValue stayed at 1 or more, the steps for a finished plant would run again on the
    // next frame.
    chores::empty(SliderValue, Slider.get());
    chores::showControls(Slider.get(), ActionBtn.get(), false);
    if (taskIndex < kLastPlant) {
        // Must come before the increment, because it reads taskIndex as the plant just finished:
        // after the first plant it uses entry 0 of each list, then taskIndex becomes 1.
        PlantNextTask();
        ++taskIndex;
        chores::fadePark();
        return;
    }
    chores::fadePark();
    PlantEvent.fire();
    if (GameManager* gm = GameManager::Instance.get()) gm->PlayerControlON(cameraOf(kLastPlant));
    if (ParticleSystem* water = WaterParticle.get()) water->object().setActive(false);
}

SceneObject* PlantWatering::cameraOf(int plant) const {
    const Ref<SceneObject>* camera = at(Cameras, plant);
    // An index outside Cameras is logged, while an empty reference inside the list gives null
    // without a message.
    if (!camera) logError("PlantWatering: no camera for plant " + std::to_string(plant));
    return camera ? camera->get() : nullptr;
}

void PlantWatering::spray(bool on) {
    ParticleSystem* water = WaterParticle.get();
    if (!water) return;
    water->object().setActive(on);
    if (on)
        water->Play();
    else
        water->Stop();
}

void PlantWatering::PlantBtnDown() {
    chores::animatePlayer(Animation, true);
    // The animation has already started by this point, so a press with the slider above 1 animates
    // without spraying or filling.
    if (SliderValue > 1) return;
    SliderStatus = true;
    spray(true);
}

void PlantWatering::PlantBtnUp() {
    chores::animatePlayer(Animation, false);
    spray(false);
    SliderStatus = false;
}

void PlantWatering::nexttaskWait(float wait) {
    // Negative waits become 0 and long ones stop at kMaxSeconds. The string is the name describe
    // registers for nextTask, so keep the two in step.
    invoke("nextTask", std::clamp(wait, 0.0f, static_cast<float>(kMaxSeconds)));
}

void PlantWatering::nextTask() { chores::showControls(Slider.get(), ActionBtn.get(), true); }

void PlantWatering::PlantNextTask() {
    if (GameManager* gm = GameManager::Instance.get()) gm->PlayerControlON(cameraOf(taskIndex));
    show(Triggers, taskIndex);
    show(Trails, taskIndex);
    // Repeats what PlantBtnUp did when onFrame is the caller, but this method is also an op and
    // can run without a release before it.
    spray(false);
    if (const std::string* line = at(Dialogue, taskIndex))
        if (DialogueManager* dialogue = DialogueManager::Instance.get())
            dialogue->LoadDialogue(*line);
}

void PlantWatering::plantevent() { PlantEvent.fire(); }

}  // namespace sp
