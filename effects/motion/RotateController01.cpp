/*
 * Turns the object by the pointer's horizontal travel since the previous frame.
 */
#include "effects/motion/RotateController01.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace sp {

void RotateController01::describe(TypeBuilder<RotateController01>& t) {
    t.field("startPos", &RotateController01::startPos);
}

void RotateController01::onFrame() {
    const Input& in = input();
    float turn = 0;
    // Storing the press position first makes the opening frame of a drag turn by 0 instead of
    // jumping from the old startPos.
    if (in.pointerPressed()) startPos = in.pointerPosition();
    if (in.pointerHeld()) {
        const glm::vec2 now = in.pointerPosition();
        turn = now.x - startPos.x;
        startPos = now;
    }
    if (in.pointerReleased()) startPos = glm::vec2(0);
    transform().rotate({0, 1, 0}, turn, Space::World);
}

}  // namespace sp
