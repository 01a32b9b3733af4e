/*
 * Adds the same angle on each frame, without scaling it by the time that frame took.
 */
#include "effects/motion/RotateHelper.h"

#include "platform/core/SceneObject.h"

namespace sp {

void RotateHelper::describe(TypeBuilder<RotateHelper>& t) {
    t.field("speed", &RotateHelper::speed);
}

void RotateHelper::onFrame() { transform().rotate({0, 0, 1}, speed, Space::Self); }

}  // namespace sp
