/*
 * Types sentences into a label and opens or closes the strip around it, using two routines that
 * run side by side: loadLetter fills the label and ShowDialog times the strip. The Load operations
 * all restart the typing through type() and differ only in what they do to the strip. Both
 * routines are stopped by name before they are started again, so a new line takes over from the
 * old one. A missing label, panel or animator just skips that step.
 */
#include "core/dialogue/DialogueManager.h"

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

Ref<DialogueManager> DialogueManager::Instance;

void DialogueManager::describe(TypeBuilder<DialogueManager>& t) {
    t.field("Dialogue", &DialogueManager::Dialogue);
    t.field("DialoguePanel", &DialogueManager::DialoguePanel);
    t.op<std::string>("LoadDialogue", &DialogueManager::LoadDialogue);
    t.op<std::string>("LoadDialogueMan", &DialogueManager::LoadDialogueMan);
    t.op<std::string>("LoadDialoguetime", &DialogueManager::LoadDialoguetime);
    t.op<std::string>("LoadDialogueforTimeLine", &DialogueManager::LoadDialogueforTimeLine);
    t.op("ShowDialoguePanel", &DialogueManager::ShowDialoguePanel);
    t.op("StopDialog", &DialogueManager::StopDialog);
    t.op("CloseAtOnce", &DialogueManager::CloseAtOnce);
    t.routine("ShowDialog", &DialogueManager::ShowDialog);
}

void DialogueManager::onCreate() { Instance = this; }

void DialogueManager::type(std::string sentence) {
    // Two typing routines would both append to the one label, so the old one ends before the new
    // one starts.
    stopRoutine("loadLetter");
    startRoutine("loadLetter", loadLetter(std::move(sentence)));
}

void DialogueManager::LoadDialogue(std::string _Dialogue) {
    type(std::move(_Dialogue));
    ShowDialoguePanel();
}

void DialogueManager::LoadDialogueMan(std::string _Dialogue) { LoadDialogue(std::move(_Dialogue)); }

void DialogueManager::LoadDialoguetime(std::string _Dialogue) {
    type(std::move(_Dialogue));
    openUntilClosed();
}

void DialogueManager::LoadDialogueforTimeLine(std::string _Dialogue) { type(std::move(_Dialogue)); }

void DialogueManager::ShowDialoguePanel() {
    // A timer started 4 s ago would close the new line after 2 s; stopping it gives the new line
    // its full six.
    stopRoutine("ShowDialog");
    startRoutine("ShowDialog", ShowDialog());
}

// Ends the timer as well as closing the strip. Typing is left alone, so a sentence under way goes
// on filling the label.
void DialogueManager::StopDialog() {
    stopRoutine("ShowDialog");
    setPanelOpen(false);
}

void DialogueManager::CloseAtOnce() {
    StopDialog();
    if (SceneObject* panel = DialoguePanel.get())
        if (Animator* a = panel->getComponent<Animator>()) a->play("Closed");
}

Routine DialogueManager::ShowDialog() {
    setPanelOpen(true);
    co_await wait(kPanelSeconds);
    setPanelOpen(false);
}

// The sentence is taken by value because the routine lives on over many frames, long after the
// caller's string may be gone.
Routine DialogueManager::loadLetter(std::string sentence) {
    if (TextLabel* label = Dialogue.get()) label->text.clear();
    // A letter is a whole UTF-8 character, so the label never shows half of one.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < sentence.size(); ++i)
        if ((static_cast<unsigned char>(sentence[i]) & 0xC0) != 0x80) starts.push_back(i);
    // The extra end entry lets starts[due] close the last letter. "Hé" is three bytes and gives
    // starts 0, 1, 3, so two letters; an empty sentence gives no letters and skips the loop.
    starts.push_back(sentence.size());
    const std::size_t letters = starts.size() - 1;
    // Letter k is due k * 0.04 s after the start. Frames rarely fall on those instants, so
    // each frame adds every letter due by then: a sentence takes its n * 0.04 s at any frame
    // rate instead of stretching by part of a frame per letter.
    const double start = world().time().time();
    std::size_t typed = 0;
    while (typed < letters) {
        const double elapsed = world().time().time() - start;
        // With 0.1 s elapsed, letters 0, 1 and 2 (due at 0, 0.04 and 0.08 s) are out, so due
        // becomes 3. The 1e-9 absorbs rounding.
        std::size_t due = typed;
        while (due < letters && elapsed >= double(due) * kSecondsPerLetter - 1e-9) ++due;
        if (TextLabel* label = Dialogue.get())
            label->text.append(sentence, starts[typed], starts[due] - starts[typed]);
        typed = due;
        if (typed < letters) co_await nextFrame();
    }
    // The last of five letters appears at 0.16 s, but the sentence lasts its full 0.20 s.
    const double end = start + double(letters) * kSecondsPerLetter;
    while (world().time().time() < end - 1e-9) co_await nextFrame();
    if (TextLabel* label = Dialogue.get()) label->text = sentence;
    co_await nextFrame();
}

void DialogueManager::openUntilClosed() {
    stopRoutine("ShowDialog");
    setPanelOpen(true);
}

void DialogueManager::showWhole(std::string sentence) {
    stopRoutine("loadLetter");
    if (TextLabel* label = Dialogue.get()) label->text = std::move(sentence);
}

void DialogueManager::setPanelOpen(bool open) {
    if (SceneObject* panel = DialoguePanel.get())
        if (Animator* a = panel->getComponent<Animator>()) a->setBool("Open", open);
}

}  // namespace sp
