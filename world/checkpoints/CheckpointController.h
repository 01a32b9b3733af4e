#pragma once
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "world/checkpoints/Checkpoint.h"
#include "world/checkpoints/LookAtTargetController.h"

namespace sp {

// A route of gates passed in order. Only the gate to reach now is shown, and the guide arrow
// points at it; passing it shows the next. The seventh gate becoming current fires `last`;
// passing the final gate hides the arrow.
class CheckpointController : public Component {
public:
    static constexpr std::string_view kTypeName = "CheckpointController";
    static void describe(TypeBuilder<CheckpointController>& t);

    // The route, in order.
    std::vector<Ref<Checkpoint>> CheckpointsList;
    // The guide arrow.
    Ref<LookAtTargetController> Arrow;
    // The gate to reach now.
    Ref<Checkpoint> CurrentCheckpoint;
    // Where CurrentCheckpoint stands in the route.
    int CheckpointId = 0;
    // Fired when the gate at index 6 becomes current.
    EventList last;

    // The index whose turn fires `last`.
    static constexpr int kLastListIndex = 6;

    void onFirstFrame() override;

    void SetCurrentCheckpoint(Checkpoint* checkpoint);
    void CheckpointActivated();

private:
    void letGoOf(Checkpoint& checkpoint);
};

}  // namespace sp
