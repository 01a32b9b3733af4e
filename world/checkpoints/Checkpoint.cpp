/*
 * Turns a trigger entry into an event: whatever collider enters fires CheckpointActivated, unless
 * that list is empty.
 */
#include "world/checkpoints/Checkpoint.h"

#include "platform/core/Log.h"

namespace sp {

void Checkpoint::describe(TypeBuilder<Checkpoint>& t) {
    t.field("CheckpointActivated", &Checkpoint::CheckpointActivated);
}

void Checkpoint::onTriggerEnter(Collider&) {
    logInfo("Activate");
    if (!CheckpointActivated.empty()) CheckpointActivated.fire();
}

}  // namespace sp
