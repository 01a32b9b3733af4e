#pragma once

namespace sp {

// An engine service that takes part in the frame (physics, animation, navigation, audio,
// scene switching). Each phase's place in the frame is written down above World::step.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Right after the clocks advance, before any hook: input edges turn over here, so what
    // arrived between frames is seen by exactly this frame's hooks.
    virtual void beginFrame() {}
    // Before each physics step's hooks, so they see the simulation's own state.
    virtual void beforePhysicsStep() {}
    // After the components' physics-step hooks: simulate `dt` seconds, then report contacts.
    virtual void physicsStep(float /*dt*/) {}
    // Every frame once its physics steps are done (none at all is fine): `fraction` is how far
    // scaled time has gone toward the next step, 0 to 1, for drawing between two steps.
    virtual void afterPhysicsSteps(float /*fraction*/) {}
    // After the every-frame hooks and the timed sequences (animation, navigation agents).
    virtual void frame() {}
    // After the after-frame hooks (cameras, audio, what is drawn).
    virtual void lateFrame() {}
    // After this frame's destruction (the scene switch of a finished background load).
    virtual void endOfFrame() {}
};

}  // namespace sp
