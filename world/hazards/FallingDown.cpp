/*
 * Swaps the tube rider for a falling figure when the player enters the zone, then ends the game
 * after a delay.
 */
#include "world/hazards/FallingDown.h"

#include "core/dialogue/DialogueManager.h"
#include "core/gameplay/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void FallingDown::describe(TypeBuilder<FallingDown>& t) {
    t.field("TubeWithBoy", &FallingDown::TubeWithBoy);
    t.field("FallingBoy", &FallingDown::FallingBoy);
    t.field("SlidePanel", &FallingDown::SlidePanel);
    t.op("LevelFail", &FallingDown::LevelFail);
}

namespace {
// An empty reference is skipped, so a scene may leave out any of the three objects.
void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}
}  // namespace

void FallingDown::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    show(TubeWithBoy, false);
    show(FallingBoy, true);
    show(SlidePanel, false);
    if (DialogueManager* dialogue = DialogueManager::Instance.get()) dialogue->LoadDialogue(kLine);
    // The delay leaves time for the fall and the spoken line to play before the game over.
    invoke("LevelFail", kFailSeconds);
}

void FallingDown::LevelFail() {
    if (GameManager* gm = GameManager::Instance.get()) gm->GameOver();
}

}  // namespace sp
