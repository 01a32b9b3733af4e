#include "platform/engine/PlatformTypes.h"

#include "platform/anim/AnimTypes.h"

namespace sp {

void registerPlatformTypes() {
    // One call per engine module, added as each module arrives:
    registerAnimTypes();
}

}  // namespace sp
