#include "platform/engine/PlatformTypes.h"

#include "platform/audio/AudioTypes.h"

namespace sp {

void registerPlatformTypes() {
    // One call per engine module, added as each module arrives:
    registerAudioTypes();
}

}  // namespace sp
