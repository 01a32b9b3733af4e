#include "platform/core/ObjectList.h"

#include "platform/core/SceneObject.h"

namespace sp {

SceneObject* ObjectList::at(std::size_t i) const {
    if (holes_ > 0) compact();
    return items_[i].get();
}

std::size_t ObjectList::indexOf(const SceneObject& o) const {
    if (holes_ > 0) compact();
    return o.listSlot_;
}

void ObjectList::push_back(Owned o) {
    o->listSlot_ = static_cast<std::uint32_t>(items_.size());
    items_.push_back(std::move(o));
}

ObjectList::Owned ObjectList::take(SceneObject& o) {
    Owned owned = std::move(items_[o.listSlot_]);
    // Holes at the end go at once, so taking from the back (a teardown) never compacts.
    if (o.listSlot_ + 1 == items_.size()) {
        items_.pop_back();
        while (!items_.empty() && !items_.back()) {
            items_.pop_back();
            --holes_;
        }
    } else {
        ++holes_;
        if (holes_ * 2 > items_.size()) compact();
    }
    return owned;
}

void ObjectList::clear() {
    // Children first go out of the list, then are freed: a destructor never sees a list in
    // the middle of being cleared.
    std::vector<Owned> gone;
    gone.swap(items_);
    holes_ = 0;
    gone.clear();
}

void ObjectList::compact() const {
    std::size_t out = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]) continue;
        if (out != i) {
            items_[out] = std::move(items_[i]);
            ++moves_;
        }
        items_[out]->listSlot_ = static_cast<std::uint32_t>(out);
        ++out;
    }
    items_.resize(out);
    holes_ = 0;
}

}  // namespace sp
