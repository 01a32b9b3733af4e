#include "core/GameTypes.h"

namespace sp {

void registerAllTypes() {
    // Each subsystem adds its registration call here as its components arrive.
}

}  // namespace sp
