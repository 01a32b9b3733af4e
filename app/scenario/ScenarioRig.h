#pragma once
// The one component of the runner's own test scene: small, visible effects for every kind of
// scenario step, so the runner is checked before any game scene exists.
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"

namespace sp {

class ScenarioRig : public Component {
public:
    static constexpr std::string_view kTypeName = "ScenarioRig";
    static void describe(TypeBuilder<ScenarioRig>& t);

    // Shown in `label` after every change.
    int score = 0;
    // Seconds the "left" key has been held.
    float held = 0;
    bool pressed = false;
    // Frames on which the game's input saw the primary pointer go down.
    int touches = 0;
    Ref<TextLabel> label;
    // Toggled by the escape key.
    Ref<SceneObject> panel;
    // Switched on one second of game time after the first frame.
    Ref<SceneObject> reveal;
    std::vector<Ref<SceneObject>> items;
    // What PointAt was given last.
    Ref<SceneObject> pointedAt;
    // How far apart the first two items are, every frame.
    float distance = 0;

    void onFirstFrame() override;
    void onFrame() override;

    void Add(int n);
    void SetPressed(bool down) { pressed = down; }
    // Takes an object, as the game's operations that are passed one do.
    void PointAt(SceneObject* target) { pointedAt = target; }
    // Stops play as the game's stopped states do: time scale 0, volume 0.5.
    void Pause();
    void Announce();
    Routine Reveal();
};

}  // namespace sp
