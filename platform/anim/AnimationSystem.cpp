#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sp {

AnimationSystem& AnimationSystem::of(World& world) {
    if (AnimationSystem* s = world.system<AnimationSystem>()) return *s;
    return world.addSystem<AnimationSystem>(world);
}

void AnimationSystem::add(Animated& a) {
    if (std::find(members_.begin(), members_.end(), &a) == members_.end()) members_.push_back(&a);
}

void AnimationSystem::remove(Animated& a) {
    auto it = std::find(members_.begin(), members_.end(), &a);
    if (it == members_.end()) return;
    // While a frame runs an event may switch others off; null the slot, compact afterwards.
    if (running_)
        *it = nullptr;
    else
        members_.erase(it);
}

std::size_t AnimationSystem::size() const {
    return static_cast<std::size_t>(
        std::count_if(members_.begin(), members_.end(), [](Animated* a) { return a != nullptr; }));
}

void AnimationSystem::frame() {
    const float dt = world_.time().deltaTime();
    running_ = true;
    // Members that join during the frame wait for the next one.
    const std::size_t n = members_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animated* a = members_[i]) a->animate(dt);
    running_ = false;
    std::erase(members_, nullptr);
}

}  // namespace sp
