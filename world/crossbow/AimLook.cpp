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
    t.field("pivot", &AimLook::pivot);
    t.op<SceneObject*>("LookAt", &AimLook::LookAt);
}

// Taken from the pose the scene gives the camera, before the first turn of any kind.
void AimLook::measure() {
    if (measured_) return;
    measured_ = true;
    if (const SceneObject* p = pivot.get())
        orbit_ = glm::inverse(transform().rotation()) *
                 (transform().position() - p->transform().position());
}

void AimLook::onFirstFrame() { measure(); }

void AimLook::swing() {
    if (const SceneObject* p = pivot.get())
        transform().setPosition(p->transform().position() + transform().rotation() * orbit_);
}

void AimLook::LookAt(SceneObject* target) {
    if (!target) return;
    measure();
    const glm::vec3 point = target->transform().position();
    // Each swing moves the eye, so the look is taken again from there; a few rounds settle
    // it well within a pixel for anything beyond arm's length.
    for (int round = 0; round < (pivot.get() ? 4 : 1); ++round) {
        if (glm::distance(point, transform().position()) < 1e-4f) return;
        transform().lookAt(point);
        swing();
    }
}

void AimLook::onFrame() {
    if (const MoveCamera* chase = object().getComponent<MoveCamera>(); chase && chase->enabled())
        return;
    const MotionInput* motion = MotionInput::of(world());
    if (!motion) return;
    const glm::vec2 look = motion->look();
    if (look == glm::vec2(0)) return;
    measure();
    // The angles are read back from the camera every time, so a turn made by anything else
    // (the chase, the scene) is where the next drag starts.
    const glm::vec3 now = transform().eulerAngles();
    float pitch = std::remainder(now.x, 360.0f);
    pitch = std::clamp(pitch - look.y, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    transform().setEulerAngles({pitch, now.y + look.x, 0});
    swing();
}

}  // namespace sp
