#include "platform/engine/Engine.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/control/MotionInput.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Application.h"

namespace sp {

void installEngineSystems(World& world, const EngineConfig& config) {
    // One line per engine system, in the order their phases must run within a frame:
    if (!config.dataDir.empty()) openSettings(config.dataDir);
    world.addSystem<Application>();
    world.addSystem<Input>();
    // Reads the keys Input has just turned over, so it must come after it.
    world.addSystem<MotionInput>(world);
    world.addSystem<PhysicsWorld>();
    // Agents move before animation samples the pose.
    world.addSystem<Navigation>(world);
    world.addSystem<AnimationSystem>(world);
    AudioSystem& audio = world.addSystem<AudioSystem>(&world);
    if (!config.headless) audio.openDevice();
    world.addSystem<UiSystem>(world);
    world.addSystem<RenderSystem>();
    world.addSystem<SceneManager>(world,
                                  config.scenesDir.empty() ? defaultScenesDir() : config.scenesDir);
}

}  // namespace sp
