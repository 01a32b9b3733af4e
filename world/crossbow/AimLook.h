#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Registry.h"

namespace sp {

// Turns the aiming camera the way the player drags (the look of the motion input: a finger on
// the look area, the right mouse button, the right stick), with the tilt kept within limits.
// Without a pivot it turns on its spot. With one (the shooter's shoulders) it swings round it,
// keeping the offset from it it starts with in its own axes, so the shooter stays where the
// view first framed them however far the aim turns. While the bolt's chase moves the camera
// it keeps its hands off, and afterwards it carries on from wherever the chase left it.
class AimLook : public Component {
public:
    static constexpr std::string_view kTypeName = "AimLook";
    static void describe(TypeBuilder<AimLook>& t);

    // Degrees the camera may look down (positive) or up (negative).
    float minPitch = -35;
    float maxPitch = 35;
    Ref<SceneObject> pivot;

    // Turns the view onto `target` (round the pivot, if there is one), the tilt unlimited.
    void LookAt(SceneObject* target);

    void onFirstFrame() override;
    void onFrame() override;

private:
    // Puts the camera on its swing round the pivot for the way it now faces.
    void swing();
    void measure();
    glm::vec3 orbit_{0};
    bool measured_ = false;
};

}  // namespace sp
