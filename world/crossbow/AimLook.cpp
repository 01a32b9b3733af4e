#include "world/crossbow/AimLook.h"

#include <algorithm>
#include <cmath>

#include "platform/control/MotionInput.h"
#include "platform/core/SceneObject.h"
#include "world/crossbow/MoveCamera.h"

namespace sp {

void AimLook::describe(TypeBuilder<AimLook>& t) {
    t.field("minPitch", &AimLook::minPitch).within(-89, 89);
    t.field("maxPitch", &AimLook::maxPitch).within(-89, 89);
}

void AimLook::onFrame() {
    if (const MoveCamera* chase = object().getComponent<MoveCamera>(); chase && chase->enabled())
        return;
    const MotionInput* motion = MotionInput::of(world());
    if (!motion) return;
    const glm::vec2 look = motion->look();
    if (look == glm::vec2(0)) return;
    // The angles are read back from the camera every time, so a turn made by anything else
    // (the chase, the scene) is where the next drag starts.
    const glm::vec3 now = transform().eulerAngles();
    float pitch = std::remainder(now.x, 360.0f);
    pitch = std::clamp(pitch - look.y, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    transform().setEulerAngles({pitch, now.y + look.x, 0});
}

}  // namespace sp
