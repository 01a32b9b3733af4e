#include "platform/control/PathSteering.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"

namespace sp {

namespace {
float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

bool PathSteering::plan(World& world, const glm::vec3& from, const glm::vec3& goal,
                        std::string& why) {
    goal_ = goal;
    arrived_ = false;
    stalled_ = 0;
    corners_.clear();
    next_ = 0;
    Navigation* nav = world.system<Navigation>();
    if (!nav || !nav->mesh()) {
        why = "the scene has no navigation mesh to find the way on";
        return false;
    }
    const NavPath path = nav->findPath(from, goal);
    if (path.status == NavPathStatus::Invalid) {
        why = "the start or the goal is not on the navigation mesh";
        return false;
    }
    if (path.status == NavPathStatus::Partial) {
        why = "the navigation mesh has no way to the goal";
        return false;
    }
    corners_ = path.corners;
    // The path's last corner is the goal's place on the mesh; steer to the goal itself after.
    corners_.push_back(goal);
    next_ = corners_.size() > 1 ? 1 : 0;
    closest_ = remaining(from);
    stuckAt_ = from;
    return true;
}

float PathSteering::remaining(const glm::vec3& position) const {
    if (corners_.empty()) return flatDistance(position, goal_);
    float d = flatDistance(position, corners_[next_]);
    for (std::size_t i = next_; i + 1 < corners_.size(); ++i)
        d += flatDistance(corners_[i], corners_[i + 1]);
    return d;
}

glm::vec2 PathSteering::steer(World& world, const glm::vec3& position, const Transform* view,
                              float dt) {
    if (flatDistance(position, goal_) <= arriveDistance) arrived_ = true;
    if (arrived_ || corners_.empty()) return glm::vec2(0);
    while (next_ + 1 < corners_.size() && flatDistance(position, corners_[next_]) <= cornerDistance)
        ++next_;
    // Progress is the way left along the path, so a path that first leads away is no stall.
    const float left = remaining(position);
    if (left < closest_ - 0.05f) {
        closest_ = left;
        stalled_ = 0;
    } else {
        stalled_ += dt;
        if (stalled_ >= replanAfter) {
            gotStuck_ = true;
            const glm::vec3 stuck = position;
            std::string why;
            // Walked off the planned line (pushed by something): plan afresh from here.
            plan(world, position, goal_, why);
            stuckAt_ = stuck;
            stalled_ = 0;
        }
    }
    glm::vec3 to = corners_[next_] - position;
    to.y = 0;
    if (glm::length(to) < 1e-4f) return glm::vec2(0);
    to = glm::normalize(to);
    glm::vec3 forward = view ? view->forward() : glm::vec3(0, 0, 1);
    forward.y = 0;
    if (glm::length(forward) < 1e-3f && view) forward = glm::vec3(view->up().x, 0, view->up().z);
    forward = glm::length(forward) < 1e-3f ? glm::vec3(0, 0, 1) : glm::normalize(forward);
    // Left-handed, Y up: the right of a forward (x, z) is (z, -x).
    const glm::vec3 right(forward.z, 0, -forward.x);
    return {glm::dot(to, right), glm::dot(to, forward)};
}

}  // namespace sp
