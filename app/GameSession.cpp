/*
 * Sets a world up in two stages. open() checks the folder on disk, seeds the random source,
 * installs the engine headless and refuses an empty build list; settings and sound wait for
 * openDevices(), which start() calls before it loads the scene. devicesOpen_ links the stages: it
 * makes openDevices() act once and tells the destructor whether a recording was begun.
 */
#include "app/GameSession.h"

#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/window/Application.h"

namespace sp {

namespace {

namespace fs = std::filesystem;

// Counts the log's error lines. open() takes the count before and after installing the engine, so
// a rise means the cause is already in the log.
std::size_t errorLines() {
    std::size_t n = 0;
    for (const auto& l : log().lines()) n += l.level == LogLevel::Error;
    return n;
}

}  // namespace

std::unique_ptr<GameSession> GameSession::open(const SessionConfig& config, std::string& error) {
    const std::string dir = config.scenesDir.empty() ? defaultScenesDir() : config.scenesDir;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = "there is no scenes folder at " + dir;
        return nullptr;
    }
    if (!fs::is_regular_file(fs::path(dir) / "BuildList.yaml", ec)) {
        error = "the scenes folder " + dir + " has no BuildList.yaml";
        return nullptr;
    }

    auto session = std::unique_ptr<GameSession>(new GameSession);
    session->config_ = config;
    // Seeded before the systems are installed, so a number drawn during their setup would already
    // follow the seed.
    if (config.seed) Random::shared().seed(*config.seed);
    EngineConfig engine;
    engine.headless = true;  // the device opens with the first scene
    engine.scenesDir = dir;
    const std::size_t errorsBefore = errorLines();
    installEngineSystems(session->world_, engine);
    session->scenes_ = session->world_.system<SceneManager>();
    if (session->scenes_->buildList().empty()) {
        // A build list the manager could not read has been reported already, in one line.
        error = errorLines() > errorsBefore
                    ? ""
                    : "the build list " + dir + "/BuildList.yaml names no scenes";
        // The session dies here with devicesOpen_ still false, so its destructor writes no
        // recording.
        return nullptr;
    }
    return session;
}

GameSession::~GameSession() {
    // The destructor's body runs before the members are destroyed, so world_ and its audio system
    // can still be used below.
    if (config_.recordAudio.empty() || !devicesOpen_) return;
    AudioSystem& audio = *world_.system<AudioSystem>();
    const double seconds = world_.time().unscaledTime();
    std::string error;
    if (audio.writeRecording(config_.recordAudio, error))
        logInfo("summerpark: wrote " + std::to_string(seconds) + " s of sound to " +
                config_.recordAudio);
    else
        logError("summerpark: " + error);
}

std::string GameSession::startingScene(const std::string& name, std::string& error) const {
    const std::string scene = name.empty() ? scenes_->startScene() : name;
    if (scenes_->entry(scene)) return scene;
    std::string known;
    for (const auto& e : scenes_->buildList()) known += (known.empty() ? "" : ", ") + e.name;
    error = "there is no scene called '" + scene + "' (the build list has " + known + ")";
    return "";
}

bool GameSession::makeDataFolder(std::string& error) const {
    if (config_.dataDir.empty()) return true;
    std::error_code ec;
    fs::create_directories(config_.dataDir, ec);
    // Asks what is on disk now, because create_directories also returns false for a folder that
    // was already there.
    if (fs::is_directory(config_.dataDir)) return true;
    error = "--data-dir " + config_.dataDir + " cannot be made (" +
            (ec ? ec.message() : std::string("not a folder")) + ")";
    return false;
}

void GameSession::openDevices() {
    if (devicesOpen_) return;
    devicesOpen_ = true;
    if (!config_.dataDir.empty()) openSettings(config_.dataDir);
    AudioSystem& audio = *world_.system<AudioSystem>();
    if (!config_.headless) audio.openDevice();
    // Recording does not depend on the sound device, so a headless run can be recorded too.
    if (!config_.recordAudio.empty()) audio.startRecording();
}

int GameSession::stepFrames(int frames, float dt) {
    int ran = 0;
    // Quit is checked before each frame, so the frame that asks for it still counts: of 5 frames
    // with a quit during the second, 2 are returned.
    for (; ran < frames && !quitRequested(); ++ran) world_.step(dt);
    return ran;
}

bool GameSession::quitRequested() const {
    const Application* app = world_.system<Application>();
    return app && app->quitRequested();
}

bool GameSession::start(const std::string& scene) {
    openDevices();
    return scenes_->loadSceneNow(scene);
}

}  // namespace sp
