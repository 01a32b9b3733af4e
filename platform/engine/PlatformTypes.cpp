#include "platform/engine/PlatformTypes.h"

#include "platform/nav/NavTypes.h"

namespace sp {

void registerPlatformTypes() {
    // One call per engine module, added as each module arrives:
    registerNavTypes();
}

}  // namespace sp
