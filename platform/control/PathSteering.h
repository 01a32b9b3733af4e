#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sp {

class World;
class Transform;

// Steers a walker along a path of the navigation mesh the way a thumb on the joystick would:
// each frame it says how far to push the stick, relative to the view the walker's control
// turns input by. Nothing moves the walker but its own control.
class PathSteering {
public:
    // Horizontal metres from the goal that count as there.
    float arriveDistance = 1.0f;
    // Metres from a turn at which the next leg of the path is taken.
    float cornerDistance = 0.6f;
    // Seconds without getting closer before the path is planned again from where it stands.
    float replanAfter = 1.5f;

    // Plans a path from `from` to `goal`. False, with `why`, when the mesh has no way there
    // (or no mesh); then the walker should not be sent.
    bool plan(World& world, const glm::vec3& from, const glm::vec3& goal, std::string& why);

    // The stick's deflection (x right, y forward, length 0..1) for a walker standing at
    // `position` whose input is relative to `view` (none: world +Z is forward); zero once
    // arrived. `dt` is the frame's game time, for telling a stall.
    glm::vec2 steer(World& world, const glm::vec3& position, const Transform* view, float dt);

    bool arrived() const { return arrived_; }
    const glm::vec3& goal() const { return goal_; }
    const std::vector<glm::vec3>& corners() const { return corners_; }
    // Whether the walker stopped getting closer for a while, and where it was then.
    bool gotStuck() const { return gotStuck_; }
    const glm::vec3& stuckAt() const { return stuckAt_; }
    // Metres left along the path from `position`.
    float remaining(const glm::vec3& position) const;

private:
    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;
    glm::vec3 goal_{0};
    glm::vec3 stuckAt_{0};
    float closest_ = 0;
    float stalled_ = 0;
    bool arrived_ = false;
    bool gotStuck_ = false;
};

}  // namespace sp
