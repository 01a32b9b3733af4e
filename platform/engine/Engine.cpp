#include "platform/engine/Engine.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace sp {

void installEngineSystems(World& world, const EngineConfig& config) {
    (void)world;
    (void)config;
    // One line per engine system, added as each system arrives:
    world.addSystem<Input>();
}

}  // namespace sp
