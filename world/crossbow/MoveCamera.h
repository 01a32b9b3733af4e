#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/Registry.h"

namespace sp {

// Glides its object after a view: position by critically damped smoothing toward a point held
// in the view's local space, rotation by a fraction of the way each frame.
class MoveCamera : public Component {
public:
    static constexpr std::string_view kTypeName = "MoveCamera";
    static void describe(TypeBuilder<MoveCamera>& t);

    // Rotation follow rate, per second.
    float trasitionSpeed = 5;
    // The view followed; nothing moves while it is none.
    Ref<SceneObject> currentview;
    // Seconds the position smoothing takes.
    float smoothTime = 0.3f;
    glm::vec3 velocity{0};
    // Where the camera sits relative to the view, in the view's local space.
    glm::vec3 CameraTransform{0};

    void onFrame() override;
};

}  // namespace sp
