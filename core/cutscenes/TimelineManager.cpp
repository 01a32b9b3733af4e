/*
 * Switches the scene between play and cutscene mode and plays timelines from a list on one shared
 * director. The two jobs are separate: PlayFromTimelines starts a timeline and wires the skip
 * button but does not change the mode, so isTimeLine has to be called as well, with true going in
 * and false coming out. Other code reaches the manager through _Instance.
 */
#include "core/cutscenes/TimelineManager.h"

#include "core/gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sp {

Ref<TimelineManager> TimelineManager::_Instance;

void TimelineManager::describe(TypeBuilder<TimelineManager>& t) {
    t.field("CutsceneCamera", &TimelineManager::CutsceneCamera);
    t.field("Fade", &TimelineManager::Fade);
    t.field("SkipButton", &TimelineManager::SkipButton);
    t.field("playableDirector", &TimelineManager::playableDirector);
    t.field("Custscens", &TimelineManager::Custscens);
    t.field("AllCutscenesAssets", &TimelineManager::AllCutscenesAssets);
    t.field("CutscenesShowObject", &TimelineManager::CutscenesShowObject);
    t.field("CutscenesHideObjects", &TimelineManager::CutscenesHideObjects);
    t.op("Init", &TimelineManager::Init);
    t.op<bool>("isTimeLine", &TimelineManager::isTimeLine);
    // Scenes pass a cutscene by its number; both forms of the call do the same.
    t.op<int>("PlayFromTimelines", &TimelineManager::PlayFromTimelines);
    t.op("SkipCutscene", &TimelineManager::SkipCutscene);
    t.op("SetAllTimeLineAssets", &TimelineManager::SetAllTimeLineAssets);
    t.op("HideCutsceneShowObjects", &TimelineManager::HideCutsceneShowObjects);
}

void TimelineManager::onCreate() {
    // The first manager created keeps the slot; a later one does not replace it while it is set.
    if (!_Instance) _Instance = this;
}

void TimelineManager::Init() { isTimeLine(false); }

void TimelineManager::isTimeLine(bool status) {
    if (GameManager* gm = GameManager::Instance.get())
        if (SceneObject* p = gm->player.get()) p->setActive(!status);
    if (Camera* cam = CutsceneCamera.get()) cam->object().setActive(status);
    for (auto& group : Fade)
        if (CanvasGroup* g = group.get()) g->alpha = status ? 0.0f : 1.0f;
    // The hide list is handled before the show list, so an object in both ends up on during
    // cutscenes and off during play.
    for (auto& o : CutscenesHideObjects)
        if (SceneObject* obj = o.get()) obj->setActive(!status);
    for (auto& o : CutscenesShowObject)
        if (SceneObject* obj = o.get()) obj->setActive(status);
}

// The enum value is used directly as the index into Custscens, so reordering the enum means
// reordering the list.
void TimelineManager::PlayFromTimelines(Cutscene CurrentCutscene) {
    PlayFromTimelines(static_cast<int>(CurrentCutscene));
}

void TimelineManager::PlayFromTimelines(int index) {
    if (Custscens.empty() || index < 0) {
        logError("TimelineManager: no cutscene " + std::to_string(index) + " among " +
                 std::to_string(Custscens.size()));
        return;
    }
    // Too high an index plays the last timeline instead of failing: with 5 timelines, index 9
    // plays number 4. The empty list has to be ruled out first, or the limit would be -1.
    index = std::min(index, static_cast<int>(Custscens.size()) - 1);
    if (Director* director = playableDirector.get()) director->play(Custscens[std::size_t(index)]);
    if (Button* skip = SkipButton.get()) {
        // Without this, each cutscene played would add one more listener, and a click would then
        // run SkipCutscene several times.
        skip->onClick.removeAllListeners();
        skip->onClick.addListener([this] { SkipCutscene(); }, this);
    }
}

void TimelineManager::SkipCutscene() {
    // Jumps instead of stopping, so a 20 second timeline goes to 19.9 and runs out from there.
    if (Director* director = playableDirector.get())
        director->setTime(director->duration() - kSkipLead);
}

void TimelineManager::HideCutsceneShowObjects() {
    for (auto& o : CutscenesShowObject)
        if (SceneObject* obj = o.get()) obj->setActive(false);
}

void TimelineManager::SetAllTimeLineAssets() {
    SceneObject* parent = AllCutscenesAssets.get();
    if (!parent) return;
    // Switches off the direct children only; the parent's own switch is left as it is, so single
    // children can be shown again later.
    for (std::size_t i = 0; i < parent->childCount(); ++i) parent->child(i)->setActive(false);
}

}  // namespace sp
