#include "frontend/characters/BoughtCharacter.h"

#include "core/progress/PlayerPrefsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace sp {

void BoughtCharacter::describe(TypeBuilder<BoughtCharacter>& t) {
    t.field("firstIndex", &BoughtCharacter::firstIndex);
    t.op("ShowChosen", &BoughtCharacter::ShowChosen);
    t.op<std::string>("SetBoolTrue", &BoughtCharacter::SetBoolTrue);
    t.op<std::string>("SetBoolFalse", &BoughtCharacter::SetBoolFalse);
}

// At creation too, so a model is in place before anything looks for the player's animator.
void BoughtCharacter::onCreate() { ShowChosen(); }
void BoughtCharacter::onEnable() { ShowChosen(); }

void BoughtCharacter::ShowChosen() {
    const int count = int(object().childCount());
    int chosen = PlayerPrefsManager::CharacterPref() - firstIndex;
    // A stored index without a model (an old or damaged store) still gets a figure.
    if (chosen < 0 || chosen >= count) chosen = 0;
    for (int i = 0; i < count; ++i) object().child(std::size_t(i))->setActive(i == chosen);
}

void BoughtCharacter::SetBoolTrue(std::string name) { setBool(name, true); }
void BoughtCharacter::SetBoolFalse(std::string name) { setBool(name, false); }

void BoughtCharacter::setBool(const std::string& name, bool on) {
    if (Animator* a = object().getComponentInChildren<Animator>()) a->setBool(name, on);
}

}  // namespace sp
