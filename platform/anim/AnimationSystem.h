#pragma once
#include <vector>

#include "platform/core/SlotList.h"

#include "platform/core/WorldSystem.h"

namespace sp {

class World;

// Something the animation phase advances every frame (animators, clip animations,
// directors, popup tweens).
class Animated {
public:
    virtual ~Animated() = default;
    // Advances by `dt` seconds of scaled game time and writes the resulting pose.
    virtual void animate(float dt) = 0;

private:
    friend class AnimationSystem;
    int animationSlot_ = -1;  // its place among the system's members
};

// Runs in the systems' frame phase: after the every-frame hooks and the timed sequences, so
// a bool set or a clip played by game code this frame shows in this frame's pose, and before
// the after-frame hooks, so cameras following an animated part see where it ended up.
class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    // Members still in (a world torn down in an odd order) may join another system later.
    ~AnimationSystem() override { members_.take(); }

    // The world's animation system; added on first use so a lone test world animates too.
    static AnimationSystem& of(World& world);

    // Live members advance in the order they joined.
    void add(Animated& a);
    void remove(Animated& a);
    std::size_t size() const;

    void frame() override;

private:
    World& world_;
    static int& slotOf(Animated& a) { return a.animationSlot_; }
    SlotList<Animated> members_{&slotOf};
};

}  // namespace sp
