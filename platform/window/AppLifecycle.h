#pragma once
#include <functional>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace sp {

// Whether the game window is in front. The window reports focus loss, minimising and the
// app going to the background here; the game pauses on it (and input lets go of every key).
class AppLifecycle : public WorldSystem {
public:
    bool active() const { return active_; }
    // Tells every listener, in the order they were added, when the state changes.
    void setActive(bool active) {
        if (active == active_) return;
        active_ = active;
        for (auto& l : listeners_) l(active);
    }
    void addListener(std::function<void(bool active)> listener) {
        listeners_.push_back(std::move(listener));
    }

private:
    bool active_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace sp
