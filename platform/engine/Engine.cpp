#include "platform/engine/Engine.h"

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace sp {

void installEngineSystems(World& world, const EngineConfig& config) {
    // One line per engine system, added as each system arrives:
    world.addSystem<SceneManager>(world, config.scenesDir.empty() ? defaultScenesDir() : config.scenesDir);
}

}  // namespace sp
