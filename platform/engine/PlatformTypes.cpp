#include "platform/engine/PlatformTypes.h"

#include "platform/physics/PhysicsTypes.h"

namespace sp {

void registerPlatformTypes() {
    // One call per engine module, added as each module arrives:
    registerPhysicsTypes();
}

}  // namespace sp
