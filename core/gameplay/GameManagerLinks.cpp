// The controller's operations that reach into the cutscenes, the dialogue strip and the
// music, kept apart so the controller itself stands without those services.
#include "core/cutscenes/TimelineManager.h"
#include "core/dialogue/DialogueManager.h"
#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "core/sound/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

namespace sp {

namespace {
// Only the first entry of the list is used. Null when there are no cutscenes, the list is empty or
// the entry is unset; setGroup accepts that.
CanvasGroup* firstFade() {
    TimelineManager* cutscenes = TimelineManager::Instance();
    if (!cutscenes || cutscenes->Fade.empty()) return nullptr;
    return cutscenes->Fade[0].get();
}

// Null in the same cases as firstFade, so callers test it before switching the object.
SceneObject* firstHidden() {
    TimelineManager* cutscenes = TimelineManager::Instance();
    if (!cutscenes || cutscenes->CutscenesHideObjects.empty()) return nullptr;
    return cutscenes->CutscenesHideObjects[0].get();
}

// Alpha alone would leave an invisible group still catching touches, so blocksRaycasts goes with
// it. The object itself stays active.
void setGroup(CanvasGroup* group, bool on) {
    if (!group) return;
    group->alpha = on ? 1.0f : 0.0f;
    group->blocksRaycasts = on;
}
}  // namespace

// Called at the end of describe, so these operations join the same type as the rest.
void GameManager::describeLinks(TypeBuilder<GameManager>& t) {
    t.op("HideLevelTask", &GameManager::HideLevelTask);
    // Scenes name the clip; code may pass the clip itself.
    t.op<std::string>("BgSoundPlay", &GameManager::BgSoundPlay);
    t.op<SceneObject*>("PlayerControlOff", &GameManager::PlayerControlOff);
    t.op<SceneObject*>("PlayerControlON", &GameManager::PlayerControlON);
    t.op("CnavasGroupAlphaOff", &GameManager::CnavasGroupAlphaOff);
    t.op("CnavasGroupAlphaON", &GameManager::CnavasGroupAlphaON);
}

// Undoes LevelTask and leaves the task's text on the dialogue label. showWhole fills the label but
// does not open the strip.
void GameManager::HideLevelTask() {
    world().time().setTimeScale(1);
    show(TaskPanel, false);
    const int level = PlayerPrefsManager::ActivityPref();
    if (level < 0 || level >= static_cast<int>(LevelTasks.size())) return;
    if (DialogueManager* dialogue = DialogueManager::Instance.get())
        dialogue->showWhole(LevelTasks[std::size_t(level)]);
}

// Static, so it reaches the strip and the cutscenes through their instances and skips either when
// absent. The strip is closed with CloseAtOnce because both callers stop time around this call.
void GameManager::showLevelPanel(const Ref<SceneObject>& panel) {
    show(panel, true);
    if (DialogueManager* dialogue = DialogueManager::Instance.get()) dialogue->CloseAtOnce();
    if (TimelineManager* cutscenes = TimelineManager::Instance())
        cutscenes->HideCutsceneShowObjects();
}

void GameManager::BgSoundPlay(std::shared_ptr<AudioClip> audioclip) {
    if (SoundManager* music = SoundManager::instance.get()) music->PlaySound(std::move(audioclip));
}

// Resolves the name to a clip and passes it to the overload above; a name that yields no clip
// leaves the music as it was.
void GameManager::BgSoundPlay(std::string audioclip) {
    if (auto clip = soundClip(audioclip)) BgSoundPlay(std::move(clip));
}

// Hands the view to Camera: the first fade group and the first hidden object go, then the camera
// comes on. PlayerControlON reverses it, and a null Camera is skipped in both.
void GameManager::PlayerControlOff(SceneObject* Camera) {
    setGroup(firstFade(), false);
    if (SceneObject* hidden = firstHidden()) hidden->setActive(false);
    if (Camera) Camera->setActive(true);
}

void GameManager::PlayerControlON(SceneObject* Camera) {
    setGroup(firstFade(), true);
    if (SceneObject* hidden = firstHidden()) hidden->setActive(true);
    if (Camera) Camera->setActive(false);
}

// Hides the controls through their CanvasGroup rather than setActive, so it does not disturb the
// active state that Pause and Resume switch. The controls are seen only when both are on.
void GameManager::CnavasGroupAlphaOff() {
    SceneObject* controls = controlsPanel.get();
    setGroup(controls ? controls->getComponent<CanvasGroup>() : nullptr, false);
    setGroup(firstFade(), false);
}

void GameManager::CnavasGroupAlphaON() {
    SceneObject* controls = controlsPanel.get();
    setGroup(controls ? controls->getComponent<CanvasGroup>() : nullptr, true);
    setGroup(firstFade(), true);
}

}  // namespace sp
