#pragma once
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"

namespace sp {

class Animator;

// The park's dialogue strip: a panel opened and closed through its animator's "Open", and a
// label into which sentences are typed one character at a time.
class DialogueManager : public Component {
public:
    static constexpr std::string_view kTypeName = "DialogueManager";
    static void describe(TypeBuilder<DialogueManager>& t);

    static Ref<DialogueManager> Instance;

    // The label sentences are typed into.
    Ref<TextLabel> Dialogue;
    // The strip; its animator's bool "Open" opens (true) and closes (false) it.
    Ref<SceneObject> DialoguePanel;

    // Seconds of scaled time per typed character.
    static constexpr float kSecondsPerLetter = 0.04f;
    // Seconds of scaled time the strip stays open after ShowDialoguePanel.
    static constexpr float kPanelSeconds = 6.0f;

    void onCreate() override;

    // Each stops the sentence being typed and types this one.
    void LoadDialogue(std::string _Dialogue);             // and opens the strip for six seconds
    void LoadDialogueMan(std::string _Dialogue);          // the same
    void LoadDialoguetime(std::string _Dialogue);         // and opens it until closed
    void LoadDialogueforTimeLine(std::string _Dialogue);  // and leaves the strip as it is
    void ShowDialoguePanel();
    void StopDialog();
    // Closes the strip this frame, without its sinking away: a panel that stops time would
    // otherwise leave it drawn over itself, the closing never playing on.
    void CloseAtOnce();

    Routine loadLetter(std::string sentence);
    Routine ShowDialog();

    // Opens the strip with no end: a timer still running from an earlier timed line must not
    // close it under an open-ended one.
    void openUntilClosed();
    // Sets the strip's "Open".
    void setPanelOpen(bool open);
    // Puts this sentence on the strip whole, at once, ending any sentence still being typed
    // (whose remaining letters would otherwise be appended to it).
    void showWhole(std::string sentence);

private:
    void type(std::string sentence);
};

}  // namespace sp
