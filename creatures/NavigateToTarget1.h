#pragma once
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

// A park vehicle (a service cart): drives its navigation agent to one route point at a time,
// as its waypoints choose.
class NavigateToTarget1 : public Component {
public:
    static constexpr std::string_view kTypeName = "NavigateToTarget1";
    static void describe(TypeBuilder<NavigateToTarget1>& t);

    // The route's destinations.
    std::vector<Ref<SceneObject>> targets;
    // Objects the waypoints switch on, by the same index as the destination they give.
    std::vector<Ref<SceneObject>> Target;

    // The turn after facing the next destination, degrees clockwise seen from above: the
    // carts' models point their noses along their own -X.
    static constexpr float kModelTurn = 90;

    void onCreate() override;

    // Drives to targets[target].
    void ChangeAItarget(int target);
};

}  // namespace sp
