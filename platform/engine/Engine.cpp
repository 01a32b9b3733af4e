#include "platform/engine/Engine.h"

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiSystem.h"

namespace sp {

void installEngineSystems(World& world, const EngineConfig& config) {
    // One line per engine system, added as each system arrives:
    if (!config.dataDir.empty()) openSettings(config.dataDir);
    world.addSystem<UiSystem>(world);
    world.addSystem<SceneManager>(world, config.scenesDir.empty() ? defaultScenesDir() : config.scenesDir);
}

}  // namespace sp
