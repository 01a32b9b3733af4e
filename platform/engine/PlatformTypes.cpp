#include "platform/engine/PlatformTypes.h"

namespace sp {

void registerPlatformTypes() {
    // One call per engine module, added as each module arrives:
}

}  // namespace sp
