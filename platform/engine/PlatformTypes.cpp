#include "platform/engine/PlatformTypes.h"

#include "platform/audio/AudioTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/ui/UiTypes.h"

namespace sp {

void registerPlatformTypes() {
    // One call per engine module, added as each module arrives:
    registerUiTypes();
    registerAudioTypes();
    registerNavTypes();
}

}  // namespace sp
