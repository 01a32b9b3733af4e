#pragma once
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

// A park walker: walks, through the AI character control on its object, to one of its route
// points at a time; the route's waypoints choose which.
class AIPark : public Component {
public:
    static constexpr std::string_view kTypeName = "AIPark";
    static void describe(TypeBuilder<AIPark>& t);

    // The route's destinations; 0 is the starting point.
    std::vector<Ref<SceneObject>> Target;

    // Walks to Target[target].
    void ChangeAItarget(int target);
    // Walks back to the start, arming its waypoint again.
    void Idle();

    // Target[index], or none (with an error line) when the route has no such point.
    SceneObject* routePoint(int index) const;
};

}  // namespace sp
