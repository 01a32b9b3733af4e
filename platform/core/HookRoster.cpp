#include "platform/core/HookRoster.h"

#include "platform/core/Component.h"

namespace sp {

// Component::slots_ is private to the world's machinery; the roster reaches it through this
// one accessor so the slot bookkeeping lives in a single place.
struct RosterAccess {
    static int& slot(Component& c, int index) { return c.slots_[index]; }
};

void HookRoster::add(Component& c) {
    int& slot = RosterAccess::slot(c, slotIndex_);
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(&c);
}

void HookRoster::remove(Component& c) {
    int& slot = RosterAccess::slot(c, slotIndex_);
    if (slot < 0) return;
    items_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
}

void HookRoster::compact() {
    if (holes_ == 0 || holes_ * 4 < items_.size()) return;
    std::size_t out = 0;
    for (Component* c : items_) {
        if (!c) continue;
        RosterAccess::slot(*c, slotIndex_) = static_cast<int>(out);
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = 0;
}

std::vector<Component*> HookRoster::take() {
    std::vector<Component*> out;
    out.reserve(items_.size() - holes_);
    for (Component* c : items_) {
        if (!c) continue;
        RosterAccess::slot(*c, slotIndex_) = -1;
        out.push_back(c);
    }
    items_.clear();
    holes_ = 0;
    return out;
}

}  // namespace sp
