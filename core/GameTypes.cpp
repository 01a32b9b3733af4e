#include "core/GameTypes.h"

#include "platform/engine/PlatformTypes.h"

namespace sp {

void registerAllTypes() {
    registerPlatformTypes();
    // Each game subsystem adds its registration call here as its components arrive.
}

}  // namespace sp
