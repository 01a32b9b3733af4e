#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

// Moves its object (the camera) around a target: it looks at a point above the target from
// `distance` away, orbiting with the motion input's look (drags, the right mouse button, the
// right stick) between its pitch limits, following the target smoothly. When something solid
// stands between the target and the camera, the camera pulls in in front of it at once, so it
// never looks through a wall, and eases back out once the way is clear.
class FreeLookCamera : public Component {
public:
    static constexpr std::string_view kTypeName = "FreeLookCamera";
    static void describe(TypeBuilder<FreeLookCamera>& t);

    // What the camera follows.
    Ref<SceneObject> target;
    // Followed while `target` is none: the first of these that is active (the park's player,
    // whichever of its characters the game switched on). None of them: the camera stays put.
    std::vector<Ref<SceneObject>> candidates;
    // The point looked at, above the target's origin, metres.
    float pivotHeight = 1.5f;
    // Metres from the point looked at, when nothing is in the way.
    float distance = 6.5f;
    // The camera never comes closer than this, metres.
    float minDistance = 0.6f;
    // Degrees: the way the camera looks, turned about the vertical (0 looks along +Z).
    float yaw = 0;
    // Degrees the camera looks down at the point (negative: up at it from below).
    float pitch = 18;
    float minPitch = -15;
    float maxPitch = 70;
    // Seconds the point looked at lags behind the target.
    float followTime = 0.12f;
    // Radius of the ball swept from the point to the camera to find what is in the way.
    float collisionRadius = 0.3f;
    // Metres per second the camera moves back out once the way is clear.
    float returnSpeed = 5;
    // Whether the first frame puts the camera straight behind the target.
    bool startBehind = true;
    // Following a set `target` (a horse, the helicopter; not the walking player), the camera
    // swings round behind it at this many degrees a second once the player has left it alone
    // for `swingDelay` seconds; 0: never.
    float swingBehind = 0;
    float swingDelay = 1;

    // For the game: follow another object from now on (a ride, the horse, the helicopter).
    void SetTarget(SceneObject* newTarget);
    // Puts the camera where it belongs at once, with no easing.
    void Snap();

    // Metres from the point it looks at, after pulling in.
    float currentDistance() const { return current_; }
    glm::vec3 pivot() const { return pivot_; }
    // What it follows now.
    SceneObject* followed() const;

    void onFirstFrame() override;
    void onAfterFrame() override;

private:
    glm::vec3 targetPoint() const;
    float clearDistance(const glm::vec3& from, const glm::vec3& back) const;
    void place(const glm::vec3& back);

    glm::vec3 pivot_{0};
    glm::vec3 pivotVelocity_{0};
    float current_ = 0;
    bool placed_ = false;
    float leftAlone_ = 0;  // seconds since the player last turned the camera
};

}  // namespace sp
