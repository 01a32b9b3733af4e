#pragma once
#include <string_view>

#include "creatures/shark/SharkAI.h"
#include "platform/core/Registry.h"

namespace sp {

// A waypoint on the shark's route: the shark passing through it is sent on to the next route
// point at this stretch's speeds, and the waypoint switches itself off until it is armed again.
class SharkPosition : public Component {
public:
    static constexpr std::string_view kTypeName = "SharkPosition";
    static void describe(TypeBuilder<SharkPosition>& t);

    Ref<SharkAI> sharkAi;
    // The route point the shark swims to next.
    int target = 0;
    // The shark's animation speed from here on.
    float AnimSpeed = 1;
    // The shark's swimming speed from here on, metres per second.
    float MoveSpeed = 2;
    // From here on the shark stops four metres short of where it swims.
    bool PlayerAttack = false;

    static constexpr float kAttackStoppingDistance = 4;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
