#pragma once
#include <string>

namespace sp {

class World;

// How the engine runs this time.
struct EngineConfig {
    bool headless = true;   // no window, no audio device, no GL: the twins keep the same state
    std::string dataDir;    // settings store folder; empty: the user's data folder
    std::string scenesDir;  // scene files and the build list; empty: defaultScenesDir()
};

// Puts every engine system (physics, navigation, animation, audio, input, scenes, settings)
// into `world`, in the order their frame phases need.
void installEngineSystems(World& world, const EngineConfig& config);

}  // namespace sp
