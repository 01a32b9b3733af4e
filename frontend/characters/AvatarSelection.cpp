/*
 * Lets the player pick the boy or the girl figure and then leave for another scene. SelectBoy and
 * SelectGirl go through choose, which swaps figure and border, plays the selection animation and
 * stores 0 for the boy or 1 for the girl. Select and Back start the Loading routine with different
 * scene names.
 */
#include "frontend/characters/AvatarSelection.h"

#include "core/progress/PlayerPrefsManager.h"
#include "frontend/loading/BackgroundLoad.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace sp {

using Prefs = PlayerPrefsManager;

namespace {
// The character's animator: on its own object, or on the figure built under it.
Animator* animatorOf(const Ref<SceneObject>& character) {
    SceneObject* o = character.get();
    return o ? o->getComponentInChildren<Animator>(true) : nullptr;
}
void setSelect(const Ref<SceneObject>& character, bool on) {
    if (Animator* a = animatorOf(character)) a->setBool("Select", on);
}
}  // namespace

void AvatarSelection::describe(TypeBuilder<AvatarSelection>& t) {
    t.field("loading", &AvatarSelection::loading);
    t.field("Bar", &AvatarSelection::Bar);
    t.field("Boy", &AvatarSelection::Boy);
    t.field("Girl", &AvatarSelection::Girl);
    t.field("BorderBoy", &AvatarSelection::BorderBoy);
    t.field("BorderGirl", &AvatarSelection::BorderGirl);
    t.op("SelectBoy", &AvatarSelection::SelectBoy);
    t.op("SelectGirl", &AvatarSelection::SelectGirl);
    t.op("Select", &AvatarSelection::Select);
    t.op("Back", &AvatarSelection::Back);
    t.op<std::string>("Loading", &AvatarSelection::start_Loading);
    t.op<SceneObject*>("anim", &AvatarSelection::start_anim);
}

void AvatarSelection::onFirstFrame() {
    // Opening the screen stores the boy again, whatever was chosen before, to match the figure
    // animated here.
    Prefs::CharacterPref(0);
    setSelect(Boy, true);
    start_anim(Boy.get());
}

void AvatarSelection::choose(const Ref<SceneObject>& chosen, const Ref<SceneObject>& other,
                             int character) {
    // The flag is cleared before this figure is hidden, and set on the chosen one after it is
    // shown, so neither change waits on a figure that choose has switched off.
    setSelect(other, false);
    if (SceneObject* o = other.get()) o->setActive(false);
    if (Image* b = (character == 0 ? BorderGirl : BorderBoy).get()) b->setEnabled(false);
    if (Image* b = (character == 0 ? BorderBoy : BorderGirl).get()) b->setEnabled(true);
    if (SceneObject* c = chosen.get()) c->setActive(true);
    setSelect(chosen, true);
    start_anim(chosen.get());
    Prefs::CharacterPref(character);
}

void AvatarSelection::SelectGirl() { choose(Girl, Boy, 1); }
void AvatarSelection::SelectBoy() { choose(Boy, Girl, 0); }

void AvatarSelection::Select() { start_Loading("LevelSelection"); }
void AvatarSelection::Back() { start_Loading("MainMenu"); }

void AvatarSelection::start_Loading(std::string sceneName) {
    startRoutine("Loading", Loading(std::move(sceneName)));
}

Routine AvatarSelection::Loading(std::string sceneName) {
    co_await wait(kWaitBeforeLoading);
    if (SceneObject* panel = loading.get()) panel->setActive(true);
    BackgroundLoad load(sceneName);
    // Yields once per pass, so the bar is redrawn each frame while the load runs.
    while (load.running()) {
        load.show(Bar.get(), kBarFull);
        co_await nextFrame();
    }
}

void AvatarSelection::start_anim(SceneObject* Character) {
    startRoutine("anim", anim(Ref<SceneObject>(Character)));
}

Routine AvatarSelection::anim(Ref<SceneObject> Character) {
    // The flag is held for kSelectSeconds and then cleared. The figure is looked up again after
    // the wait, and an unset reference is passed over.
    co_await wait(kSelectSeconds);
    setSelect(Character, false);
}

}  // namespace sp
