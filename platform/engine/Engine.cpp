#include "platform/engine/Engine.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiSystem.h"

namespace sp {

void installEngineSystems(World& world, const EngineConfig& config) {
    // One line per engine system, added as each system arrives:
    world.addSystem<Input>();
    if (!config.dataDir.empty()) openSettings(config.dataDir);
    world.addSystem<UiSystem>(world);
    AudioSystem& audio = world.addSystem<AudioSystem>(&world);
    if (!config.headless) audio.openDevice();
}

}  // namespace sp
