#include "platform/engine/Engine.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace sp {

void installEngineSystems(World& world, const EngineConfig& config) {
    (void)config;
    // One line per engine system, added as each system arrives:
    world.addSystem<PhysicsWorld>();
}

}  // namespace sp
