#include "platform/engine/PlatformTypes.h"

#include "platform/render/RenderTypes.h"

namespace sp {

void registerPlatformTypes() {
    // One call per engine module, added as each module arrives:
    registerRenderTypes();
}

}  // namespace sp
