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
    // After the components' physics-step hooks: simulate `dt` seconds, then report contacts.
    virtual void physicsStep(float /*dt*/) {}
    // After the every-frame hooks and the timed sequences (animation, navigation agents).
    virtual void frame() {}
    // After the after-frame hooks (cameras, audio, what is drawn).
    virtual void lateFrame() {}
    // After this frame's destruction (the scene switch of a finished background load).
    virtual void endOfFrame() {}
};

}  // namespace sp
