#pragma once
#include <string>

#include "creatures/NavigateToTarget1.h"
#include "platform/core/Registry.h"

namespace sp {

// A waypoint of a vehicle's route: when a vehicle (tagged "Car") arrives it sends the route's
// vehicle on to the next point at a new speed, switches on that point's object and switches
// itself off.
class AiParkPosition1 : public Component {
public:
    static constexpr std::string_view kTypeName = "AiParkPosition1";
    static void describe(TypeBuilder<AiParkPosition1>& t);

    // The vehicle this waypoint steers.
    Ref<NavigateToTarget1> AiIPark;
    // Index of the vehicle's next destination.
    int target = 0;
    // Kept for the scenes that set it; the waypoint answers the tag "Car" whatever it says.
    std::string AI;
    // The vehicle's speed from here on, metres per second.
    float MoveSpeed = 0;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
