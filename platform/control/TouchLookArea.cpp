/*
 * Sends each pointer's movement since its last event to the motion input as a look drag, ignoring
 * pointers with no recorded press here.
 */
#include "platform/control/TouchLookArea.h"

#include "platform/control/MotionInput.h"
#include "platform/core/World.h"

namespace sp {

void TouchLookArea::onDrag(const PointerEvent& e) {
    auto it = last_.find(e.pointerId);
    if (it == last_.end()) return;
    const glm::vec2 delta = e.screenPosition - it->second;
    it->second = e.screenPosition;
    if (MotionInput* motion = MotionInput::of(world())) motion->addLookDrag(delta, e.screenSize.y);
}

}  // namespace sp
