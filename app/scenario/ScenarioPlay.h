#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace sp {

class GameSession;
class World;

// What a run does around every frame its steps play, beyond playing it (a benchmark times
// them); either may be empty.
struct ScenarioHooks {
    std::function<void(World&)> beforeFrame, afterFrame;
};

// What a running step works with: the session, the frame rate, and the tally.
class ScenarioPlay {
public:
    ScenarioPlay(GameSession& session, std::string file, ScenarioHooks hooks = {})
        : session_(session), file_(std::move(file)), hooks_(std::move(hooks)) {}

    GameSession& session() { return session_; }
    World& world();
    // One frame of `dt` seconds, between the hooks.
    void frame();

    float dt = 1.0f / 60.0f;
    // The seed the session started the game's random source at.
    std::uint32_t seed = 0;
    int passed = 0, failed = 0;

    // The step about to run, so its failures say where they are and what the step was.
    void beginStep(int line, std::string step) {
        line_ = line;
        step_ = std::move(step);
    }
    void pass() { ++passed; }
    // Prints "FILE:LINE: STEP: why".
    void fail(const std::string& why);
    // Prints "FILE:LINE: what", for steps that report rather than check.
    void report(const std::string& what);

private:
    GameSession& session_;
    std::string file_;
    ScenarioHooks hooks_;
    int line_ = 0;
    std::string step_;
};

// What checking a step knows of the steps before it.
struct StepCheck {
    const class SceneManager& scenes;
    // The frame rate the step will run at, for refusing waits that could never end.
    float fps = 60;
};

// The most frames one step may run: far more than a session needs, few enough that a step
// always ends.
constexpr double kMaxStepFrames = 1e6;

}  // namespace sp
