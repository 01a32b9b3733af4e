/*
 * Runs the type registration of eight engine modules, from UI to controls, one after another, so a
 * single call covers them all; a new module is reached only once its own call is added here.
 */
#include "platform/engine/PlatformTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/character/CharacterTypes.h"
#include "platform/control/ControlTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace sp {

void registerPlatformTypes() {
    // One call per engine module, added as each module arrives:
    registerUiTypes();
    registerAudioTypes();
    registerPhysicsTypes();
    registerAnimTypes();
    registerCharacterTypes();
    registerNavTypes();
    registerRenderTypes();
    registerControlTypes();
}

}  // namespace sp
