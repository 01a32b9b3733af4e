/*
 * Registers the rig's fields and operations by name and gives each a plain effect that can be
 * observed. Input is sampled once per frame into counters and switches, operations change state
 * when called, and one routine started on the first frame acts later.
 */
#include "app/scenario/ScenarioRig.h"

#include <glm/glm.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace sp {

void ScenarioRig::describe(TypeBuilder<ScenarioRig>& t) {
    t.field("score", &ScenarioRig::score);
    t.field("held", &ScenarioRig::held);
    t.field("pressed", &ScenarioRig::pressed);
    t.field("touches", &ScenarioRig::touches);
    t.field("label", &ScenarioRig::label);
    t.field("panel", &ScenarioRig::panel);
    t.field("reveal", &ScenarioRig::reveal);
    t.field("items", &ScenarioRig::items);
    t.field("distance", &ScenarioRig::distance);
    t.field("pointedAt", &ScenarioRig::pointedAt);
    t.op<int>("Add", &ScenarioRig::Add);
    t.op<bool>("SetPressed", &ScenarioRig::SetPressed);
    t.op<SceneObject*>("PointAt", &ScenarioRig::PointAt);
    t.op("Pause", &ScenarioRig::Pause);
    t.op("Announce", &ScenarioRig::Announce);
    t.routine("Reveal", &ScenarioRig::Reveal);
}

// The routine is started by its registered name, which must stay the same as in `describe`.
void ScenarioRig::onFirstFrame() { startRoutine("Reveal"); }

void ScenarioRig::onFrame() {
    if (input().keyPressed("escape") && panel) panel->setActive(!panel->activeSelf());
    // Unscaled time keeps this counting after `Pause` has set the time scale to 0.
    if (input().keyHeld("left")) held += time().unscaledDeltaTime();
    if (input().pointerPressed()) ++touches;
    // With fewer than two items, or an empty one, `distance` keeps its last value.
    if (items.size() >= 2 && items[0] && items[1])
        distance =
            glm::distance(items[0]->transform().position(), items[1]->transform().position());
}

void ScenarioRig::Add(int n) {
    score += n;
    if (label) label->text = std::to_string(score);
}

void ScenarioRig::Pause() {
    world().time().setTimeScale(0);
    audio().setVolume(0.5f);
}

void ScenarioRig::Announce() { logInfo("Loading...."); }

Routine ScenarioRig::Reveal() {
    co_await wait(1);
    if (reveal) reveal->setActive(true);
}

}  // namespace sp
