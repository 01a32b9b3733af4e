#include "platform/engine/Engine.h"

#include "platform/core/World.h"
#include "platform/nav/Navigation.h"

namespace sp {

void installEngineSystems(World& world, const EngineConfig& config) {
    (void)config;
    // One line per engine system, added as each system arrives:
    world.addSystem<Navigation>(world);
}

}  // namespace sp
