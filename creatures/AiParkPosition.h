#pragma once
#include <string>

#include "creatures/AIPark.h"
#include "platform/core/Registry.h"

namespace sp {

// A waypoint of a walker's route: when its walker arrives it sends the walker on to the next
// point at a new speed, arms that point and switches itself off.
class AiParkPosition : public Component {
public:
    static constexpr std::string_view kTypeName = "AiParkPosition";
    static void describe(TypeBuilder<AiParkPosition>& t);

    // The walker this waypoint steers.
    Ref<AIPark> AiIPark;
    // Index into the walker's Target of its next destination.
    int target = 0;
    // The tag the walker carries; nothing else triggers the waypoint.
    std::string AI;
    // The walker's speed from here on, metres per second.
    float MoveSpeed = 0;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
