#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sp {

AnimationSystem& AnimationSystem::of(World& world) {
    if (AnimationSystem* s = world.system<AnimationSystem>()) return *s;
    return world.addSystem<AnimationSystem>(world);
}

void AnimationSystem::add(Animated& a) { members_.add(a); }

// An event may switch others off while a frame runs; their places stay empty until then.
void AnimationSystem::remove(Animated& a) { members_.remove(a); }

std::size_t AnimationSystem::size() const { return members_.size(); }

void AnimationSystem::frame() {
    const float dt = world_.time().deltaTime();
    // Members that join during the frame wait for the next one.
    const std::size_t n = members_.slots();
    for (std::size_t i = 0; i < n; ++i)
        if (Animated* a = members_.at(i)) a->animate(dt);
    members_.compact();
}

}  // namespace sp
