/*
 * Adds the control components to the shared type registry, one call per type. Each type shown here
 * brings its own name and a describe function listing its fields, so this function holds no
 * details of them.
 */
#include "platform/control/ControlTypes.h"

#include "platform/control/ButtonShortcut.h"
#include "platform/control/EngineReadout.h"
#include "platform/control/Follower.h"
#include "platform/control/FreeLookCamera.h"
#include "platform/control/HorseController.h"
#include "platform/control/KeyPanel.h"
#include "platform/control/RailCart.h"
#include "platform/control/RotorSpinner.h"
#include "platform/control/RunButton.h"
#include "platform/control/Seat.h"
#include "platform/control/ThirdPersonCharacter.h"
#include "platform/control/TouchJoystick.h"
#include "platform/control/TouchLookArea.h"

namespace sp {

void registerControlTypes() {
    registry().add<ThirdPersonCharacter>();
    registry().add<FreeLookCamera>();
    registry().add<TouchJoystick>();
    registry().add<TouchLookArea>();
    registry().add<RunButton>();
    // ButtonShortcut and the types around it derive from Component directly; HorseController
    // instead describes ThirdPersonCharacter as its base, which is added above it.
    registry().add<ButtonShortcut>();
    registry().add<HorseController>();
    registry().add<RotorSpinner>();
    registry().add<KeyPanel>();
    registry().add<EngineReadout>();
    registry().add<Seat>();
    registry().add<RailCart>();
    registry().add<Follower>();
}

}  // namespace sp
