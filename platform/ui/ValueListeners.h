#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Lifetime.h"

namespace sp {

class Component;

// Listeners that receive a new value (a slider's). One with an owner is skipped once the
// owner is gone, as with event lists.
class ValueListeners {
public:
    void addListener(std::function<void(float)> fn, Component* owner = nullptr);
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void fire(float value) const;

private:
    struct Listener {
        std::function<void(float)> fn;
        std::shared_ptr<LifeToken> owner;
    };
    std::vector<Listener> listeners_;
};

}  // namespace sp
