#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/World.h"

namespace sp {

class SceneManager;

// How a run sets up its world.
struct SessionConfig {
    bool headless = true;   // no window, no audio device
    std::string dataDir;    // the settings store's folder; empty: the player's own
    std::string scenesDir;  // empty: the game's scenes folder
    // Where the game's one random source starts; none: from the system's entropy.
    std::optional<std::uint32_t> seed;
    // A WAV file that gets everything the run played; empty: none.
    std::string recordAudio;
};

// The one way every run (window, headless, scenario) makes a world: the engine's systems over
// the scenes folder and the settings store, then the first scene, then frames. Runs differ only
// in what they do around the frames.
class GameSession {
public:
    // Sets up the world. Nothing when the scenes folder is missing or lists no scenes, with
    // `error` saying so in one line (empty when the scene manager has already said why).
    // Neither the settings store nor the sound device is touched yet, so a bad command line
    // is refused before anything outside the process changes.
    static std::unique_ptr<GameSession> open(const SessionConfig& config, std::string& error);

    World& world() { return world_; }
    SceneManager& scenes() { return *scenes_; }

    // The scene a run starts in: `name`, or the build list's first when empty. Empty, with
    // `error`, when there is no such scene.
    std::string startingScene(const std::string& name, std::string& error) const;
    // Makes the configured data folder if it is not there; false with `error` when it cannot
    // be made (a folder named on the command line that cannot exist is a bad value). Called
    // once the rest of the command line has been found good.
    bool makeDataFolder(std::string& error) const;
    // Opens the settings store (at the configured folder) and, with a window, the sound
    // device. start() does it first; a run that plays without a starting scene calls it.
    void openDevices();
    // Loads the scene startingScene() chose; false when its file is bad (the loader has said
    // why).
    bool start(const std::string& scene);

    void step(float dt) { world_.step(dt); }
    // Steps `frames` frames, fewer when the game asks to quit; returns how many ran.
    int stepFrames(int frames, float dt);
    // The game asked to quit (a menu's quit button).
    bool quitRequested() const;

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    // Writes the recorded sound, if asked for, however the run ended.
    ~GameSession();

private:
    GameSession() = default;
    SessionConfig config_;
    World world_;
    SceneManager* scenes_ = nullptr;
    bool devicesOpen_ = false;
};

}  // namespace sp
