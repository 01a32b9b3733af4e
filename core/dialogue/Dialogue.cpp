/*
 * Shows one line for as long as its object is on, through the shared DialogueManager; without a
 * manager, switching it on or off has no effect.
 */
#include "core/dialogue/Dialogue.h"

#include "core/dialogue/DialogueManager.h"

namespace sp {

void Dialogue::describe(TypeBuilder<Dialogue>& t) { t.field("_Dialogue", &Dialogue::_Dialogue); }

void Dialogue::onEnable() {
    DialogueManager* manager = DialogueManager::Instance.get();
    if (!manager) return;
    // Opened here because LoadDialogueforTimeLine only types.
    manager->openUntilClosed();
    manager->LoadDialogueforTimeLine(_Dialogue);
}

void Dialogue::onDisable() {
    if (DialogueManager* manager = DialogueManager::Instance.get()) manager->setPanelOpen(false);
}

}  // namespace sp
