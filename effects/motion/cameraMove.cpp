/*
 * Eases its object towards the current viewpoint, position and angles by the same share, and
 * leaves it where it is while there is no viewpoint.
 */
#include "effects/motion/cameraMove.h"

#include "platform/core/GameTime.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"

namespace sp {

void cameraMove::describe(TypeBuilder<cameraMove>& t) {
    t.field("trasitionSpeed", &cameraMove::trasitionSpeed);
    t.field("currentview", &cameraMove::currentview);
}

void cameraMove::onAfterFrame() {
    SceneObject* view = currentview.get();
    if (!view) return;
    // At speed 2 a 0.02 s frame gives 0.04, so 10 m of remaining way shrinks to 9.6 m.
    const float f = time().deltaTime() * trasitionSpeed;
    Transform& self = transform();
    self.setPosition(lerp(self.position(), view->transform().position(), f));
    const glm::vec3 from = self.eulerAngles(), to = view->transform().eulerAngles();
    self.setEulerAngles(
        {lerpAngle(from.x, to.x, f), lerpAngle(from.y, to.y, f), lerpAngle(from.z, to.z, f)});
}

}  // namespace sp
