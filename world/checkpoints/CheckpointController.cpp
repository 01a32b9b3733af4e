/*
 * Runs a route as a loop of events: SetCurrentCheckpoint listens to one gate, that gate's trigger
 * calls CheckpointActivated, and this raises CheckpointId and sets the next gate.
 */
#include "world/checkpoints/CheckpointController.h"

#include "platform/core/SceneObject.h"

namespace sp {

void CheckpointController::describe(TypeBuilder<CheckpointController>& t) {
    t.field("CheckpointsList", &CheckpointController::CheckpointsList);
    t.field("Arrow", &CheckpointController::Arrow);
    t.field("CurrentCheckpoint", &CheckpointController::CurrentCheckpoint);
    t.field("CheckpointId", &CheckpointController::CheckpointId);
    t.field("last", &CheckpointController::last);
    t.op<Checkpoint*>("SetCurrentCheckpoint", &CheckpointController::SetCurrentCheckpoint);
    t.op("CheckpointActivated", &CheckpointController::CheckpointActivated);
}

void CheckpointController::onFirstFrame() {
    for (const Ref<Checkpoint>& c : CheckpointsList)
        if (Checkpoint* checkpoint = c.get()) checkpoint->object().setActive(false);
    CheckpointId = 0;
    // A route without gates has nothing to show.
    if (CheckpointsList.empty()) return;
    SetCurrentCheckpoint(CheckpointsList.front().get());
}

// Undoes what SetCurrentCheckpoint did to the gate; the listener is found by the owner it was
// added with.
void CheckpointController::letGoOf(Checkpoint& checkpoint) {
    checkpoint.object().setActive(false);
    checkpoint.CheckpointActivated.removeListenersOf(*this);
}

// Letting go of the old gate first means that setting the same gate twice still leaves one
// listener. Null ends with no current gate.
void CheckpointController::SetCurrentCheckpoint(Checkpoint* checkpoint) {
    if (Checkpoint* current = CurrentCheckpoint.get()) letGoOf(*current);
    CurrentCheckpoint = checkpoint;
    if (!checkpoint) return;
    checkpoint->CheckpointActivated.addListener([this] { CheckpointActivated(); }, this);
    if (LookAtTargetController* arrow = Arrow.get()) arrow->Target = &checkpoint->object();
    checkpoint->object().setActive(true);
    // CheckpointId must already be raised here: passing the gate at index 5 makes it 6, so `last`
    // fires as the seventh gate appears.
    if (CheckpointId == kLastListIndex) last.fire();
}

// With three gates, the third pass makes the index 3, which is past the end, so the route closes.
void CheckpointController::CheckpointActivated() {
    ++CheckpointId;
    if (CheckpointId < static_cast<int>(CheckpointsList.size())) {
        SetCurrentCheckpoint(CheckpointsList[std::size_t(CheckpointId)].get());
        return;
    }
    if (Checkpoint* current = CurrentCheckpoint.get()) letGoOf(*current);
    if (LookAtTargetController* arrow = Arrow.get()) arrow->object().setActive(false);
}

}  // namespace sp
