#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

// One gate of a route: a trigger volume that tells whoever waits for it when anything passes
// through.
class Checkpoint : public Component {
public:
    static constexpr std::string_view kTypeName = "Checkpoint";
    static void describe(TypeBuilder<Checkpoint>& t);

    // Called when the gate is passed; the route adds itself while this is its current gate.
    EventList CheckpointActivated;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
