#include "platform/engine/Engine.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/World.h"

namespace sp {

void installEngineSystems(World& world, const EngineConfig& config) {
    (void)world;
    (void)config;
    // One line per engine system, added as each system arrives:
    world.addSystem<AnimationSystem>(world);
}

}  // namespace sp
