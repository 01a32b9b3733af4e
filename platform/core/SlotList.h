#pragma once
#include <cstddef>
#include <vector>

namespace sp {

// The members a system runs over, in the order they joined. Each member keeps its own place
// in the list (an int the list reads and writes through `SlotOf`; -1 when not in it), so
// joining, leaving and asking cost the same however many there are. Leaving leaves a hole,
// which a loop running over the list simply skips; the owner squeezes holes out with
// compact() at a moment when no loop is running.
template <class T>
class SlotList {
public:
    using SlotOf = int& (*)(T&);

    class iterator {
    public:
        iterator(T* const* at, T* const* end) : at_(at), end_(end) { skip(); }
        T* operator*() const { return *at_; }
        iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        void skip() {
            while (at_ != end_ && !*at_) ++at_;
        }
        T* const* at_;
        T* const* end_;
    };

    explicit SlotList(SlotOf slotOf) : slotOf_(slotOf) {}
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;

    // False when `t` is already in.
    bool add(T& t) {
        int& slot = slotOf_(t);
        if (slot >= 0) return false;
        slot = static_cast<int>(items_.size());
        items_.push_back(&t);
        return true;
    }
    // False when `t` was not in.
    bool remove(T& t) {
        int& slot = slotOf_(t);
        if (slot < 0) return false;
        items_[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        ++holes_;
        return true;
    }
    bool contains(T& t) const { return slotOf_(t) >= 0; }

    iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
    iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
    // Slots, holes included: for loops by index that must not see members added meanwhile.
    std::size_t slots() const { return items_.size(); }
    T* at(std::size_t i) const { return items_[i]; }
    std::size_t size() const { return items_.size() - holes_; }
    bool empty() const { return size() == 0; }

    // Squeezes the holes out once they are a quarter of the list.
    void compact() {
        if (holes_ == 0 || holes_ * 4 < items_.size()) return;
        std::size_t out = 0;
        for (T* t : items_) {
            if (!t) continue;
            slotOf_(*t) = static_cast<int>(out);
            items_[out++] = t;
        }
        items_.resize(out);
        holes_ = 0;
    }
    // Empties the list, handing over what was in it, in order.
    std::vector<T*> take() {
        std::vector<T*> out;
        out.reserve(size());
        for (T* t : items_) {
            if (!t) continue;
            slotOf_(*t) = -1;
            out.push_back(t);
        }
        items_.clear();
        holes_ = 0;
        return out;
    }

private:
    std::vector<T*> items_;
    std::size_t holes_ = 0;
    SlotOf slotOf_;
};

}  // namespace sp
