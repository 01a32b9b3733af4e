#pragma once
#include <cstdint>

namespace sp {

// The game's clocks. Everything the game waits on runs on scaled time, so a time scale of 0
// freezes play while unscaled time (menus, the loading bar) keeps going.
class GameTime {
public:
    // Seconds of scaled time since the last frame, or the physics step inside a physics step.
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Seconds of scaled time since the world started.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Whether scaled time has reached `due`. Frame times arrive as floats, so whole frames
    // add up a hair short (25 frames of 0.02 s make 0.49999999 s); a microsecond of slack
    // keeps a wait that ends on a frame boundary from slipping to the next frame.
    bool reached(double due) const { return due <= time_ + 1e-6; }
    float timeScale() const { return timeScale_; }
    // Refuses negative and non-finite scales; the new scale applies from the next frame.
    bool setTimeScale(float scale);
    std::int64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // Seconds of scaled time per physics step.
    float fixedDeltaTime = 0.02f;
    // Steps run at most per frame; time beyond that is dropped so a stall cannot snowball.
    int maxStepsPerFrame = 8;

private:
    friend class World;
    void beginFrame(float unscaledDt);

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace sp
