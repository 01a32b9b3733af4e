/*
 * Unlocks the activity buttons from stored progress, then takes a choice and a start as separate
 * steps. PlayLevel stores the activity and enables Play; PlayGame passes no level on, so the
 * choice travels through the store. Both ways out of the menu share one loading routine.
 */
#include "frontend/menus/LevelSelection.h"

#include "core/progress/PlayerPrefsManager.h"
#include "frontend/loading/BackgroundLoad.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace sp {

using Prefs = PlayerPrefsManager;

void LevelSelection::describe(TypeBuilder<LevelSelection>& t) {
    t.field("levels", &LevelSelection::levels);
    t.field("LoadingBar", &LevelSelection::LoadingBar);
    t.field("Loading", &LevelSelection::Loading);
    t.field("Play", &LevelSelection::Play);
    t.op<int>("PlayLevel", &LevelSelection::PlayLevel);
    t.op("PlayGame", &LevelSelection::PlayGame);
    t.op("BackFun", &LevelSelection::BackFun);
    t.op<std::string>("loadScene", &LevelSelection::start_loadScene);
}

void LevelSelection::onFirstFrame() {
    SceneObject* list = levels.get();
    // The bound is inclusive: a stored 0 unlocks button 0, and a stored 3 unlocks buttons 0 to 3.
    if (!list) return;
    // The stored value is read anew each round, as the buttons are unlocked one by one. A
    // value beyond the buttons (an old or damaged store) stops at the last one.
    for (std::size_t i = 0; int(i) <= Prefs::UnlockedActivityPref() && i < list->childCount(); ++i)
        unlock(*list->child(i));
}

void LevelSelection::unlock(SceneObject& button) {
    if (Button* b = button.getComponent<Button>()) b->interactable = true;
    // A button without children has no lock icon to remove, but is usable by now.
    if (button.childCount() == 0) return;
    if (Image* lock = button.child(0)->getComponent<Image>()) lock->setEnabled(false);
}

void LevelSelection::PlayLevel(int lvl) {
    Prefs::ActivityPref(lvl);
    if (Button* play = Play.get()) play->interactable = true;
}

void LevelSelection::PlayGame() { start_loadScene("GamePlay"); }

void LevelSelection::BackFun() {
    // Shown here at once, because loadScene would bring it up only after its half-second wait.
    if (SceneObject* panel = Loading.get()) panel->setActive(true);
    start_loadScene("MainMenu");
}

void LevelSelection::start_loadScene(std::string sceneName) {
    startRoutine("loadScene", loadScene(std::move(sceneName)));
}

Routine LevelSelection::loadScene(std::string sceneName) {
    co_await wait(kWaitBeforeLoading);
    if (SceneObject* panel = Loading.get()) panel->setActive(true);
    // Created after the wait, so the load itself does not begin until the panel has been switched
    // on.
    BackgroundLoad load(sceneName);
    while (load.running()) {
        load.show(LoadingBar.get(), kBarFull);
        co_await nextFrame();
    }
}

}  // namespace sp
