/*
 * Flips the world's run switch and tints the image to match. The state lives in MotionInput, so
 * on() asks for it each time and reads as off when there is none.
 */
#include "platform/control/RunButton.h"

#include "platform/control/MotionInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace sp {

void RunButton::describe(TypeBuilder<RunButton>& t) {
    t.field("onColor", &RunButton::onColor);
    t.field("offColor", &RunButton::offColor);
    t.op("Toggle", &RunButton::Toggle);
    t.op<bool>("SetRun", &RunButton::SetRun);
}

bool RunButton::on() const {
    const MotionInput* motion = MotionInput::of(world());
    return motion && motion->runSwitch();
}

void RunButton::Toggle() { SetRun(!on()); }

void RunButton::SetRun(bool run) {
    if (MotionInput* motion = MotionInput::of(world())) motion->setRunSwitch(run);
    // Recolours from the stored state, not from the argument.
    show();
}

void RunButton::show() {
    if (Graphic* g = object().getComponent<Graphic>()) g->color = on() ? onColor : offColor;
}

}  // namespace sp
