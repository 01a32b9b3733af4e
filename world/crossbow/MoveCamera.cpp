/*
 * Follows currentview a little each frame, so swapping that reference is enough to send the camera
 * elsewhere.
 */
#include "world/crossbow/MoveCamera.h"

#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"

namespace sp {

void MoveCamera::describe(TypeBuilder<MoveCamera>& t) {
    t.field("trasitionSpeed", &MoveCamera::trasitionSpeed).within(0, kMaxWorldSpeed);
    t.field("currentview", &MoveCamera::currentview);
    t.field("smoothTime", &MoveCamera::smoothTime).within(0, kMaxSeconds);
    t.field("velocity", &MoveCamera::velocity);
    t.field("CameraTransform", &MoveCamera::CameraTransform);
}

void MoveCamera::onFrame() {
    SceneObject* view = currentview.get();
    if (!view) return;
    const float dt = time().deltaTime();
    const Transform& v = view->transform();
    const glm::vec3 goal = v.transformPoint(CameraTransform);
    // velocity carries the smoothing's state from frame to frame, which keeps the motion
    // continuous when the view changes.
    transform().setPosition(smoothDamp(transform().position(), goal, velocity, smoothTime, dt));
    // At rate 5, a 0.02 s frame turns a tenth of the remaining way.
    transform().setRotation(slerp(transform().rotation(), v.rotation(), trasitionSpeed * dt));
}

}  // namespace sp
