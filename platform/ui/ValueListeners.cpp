#include "platform/ui/ValueListeners.h"

#include "platform/core/Component.h"

namespace sp {

void ValueListeners::addListener(std::function<void(float)> fn, Component* owner) {
    listeners_.push_back({std::move(fn), owner ? owner->lifeToken() : nullptr});
}

void ValueListeners::fire(float value) const {
    // A copy: a listener may rebind the very list it is called from.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        if (l.owner && !l.owner->alive) continue;
        if (l.fn) l.fn(value);
    }
}

}  // namespace sp
