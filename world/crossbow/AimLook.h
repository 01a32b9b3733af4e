#pragma once
#include <string_view>

#include "platform/core/Registry.h"

namespace sp {

// Turns the aiming camera on its spot the way the player drags (the look of the motion
// input: a finger on the look area, the right mouse button, the right stick), with the tilt
// kept within limits. While the bolt's chase moves the camera it keeps its hands off, and
// afterwards it carries on from wherever the chase left the camera.
class AimLook : public Component {
public:
    static constexpr std::string_view kTypeName = "AimLook";
    static void describe(TypeBuilder<AimLook>& t);

    // Degrees the camera may look down (positive) or up (negative).
    float minPitch = -35;
    float maxPitch = 35;

    void onFrame() override;
};

}  // namespace sp
