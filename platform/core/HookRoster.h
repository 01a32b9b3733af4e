#pragma once
#include <vector>

namespace sp {

class Component;

// The components one hook is called on, in the order they went live. Removal leaves a hole
// so a frame that is iterating the roster never skips or repeats anyone; holes are squeezed
// out between phases.
class HookRoster {
public:
    explicit HookRoster(int slotIndex) : slotIndex_(slotIndex) {}
    void add(Component& c);
    void remove(Component& c);
    std::size_t size() const { return items_.size(); }
    Component* at(std::size_t i) const { return items_[i]; }
    void compact();
    // Moves the live entries out (for the first-frame list, which is consumed whole).
    std::vector<Component*> take();

private:
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
    int slotIndex_;
};

}  // namespace sp
