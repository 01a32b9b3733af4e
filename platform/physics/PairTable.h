#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace sp {

// The contact pairs of the physics world by their 64-bit key. Every step looks up each
// manifold's pair and walks them all, so values sit side by side in one array and the keys
// in an open-addressed index: a lookup reads one or two cache lines instead of chasing the
// nodes of a hash map across the heap. Removing moves the last value into the gap.
template <class V>
class PairTable {
public:
    std::size_t size() const { return values_.size(); }
    std::uint64_t keyAt(std::size_t i) const { return keys_[i]; }
    V& at(std::size_t i) { return values_[i]; }
    const V& at(std::size_t i) const { return values_[i]; }

    V* find(std::uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (std::size_t s = home(key);; s = next(s)) {
            if (slots_[s].key == kEmpty) return nullptr;
            if (slots_[s].key == key) return &values_[slots_[s].index];
        }
    }

    // The value for `key`, made with V{} when new; true when new.
    std::pair<V*, bool> tryEmplace(std::uint64_t key) {
        if ((values_.size() + 1) * 2 > slots_.size()) grow();
        std::size_t s = home(key);
        for (; slots_[s].key != kEmpty; s = next(s))
            if (slots_[s].key == key) return {&values_[slots_[s].index], false};
        slots_[s] = {key, std::uint32_t(values_.size())};
        keys_.push_back(key);
        values_.emplace_back();
        return {&values_.back(), true};
    }

    // Removes the value at `i`; the last one takes its place.
    void eraseAt(std::size_t i) {
        removeSlot(keys_[i]);
        const std::size_t last = values_.size() - 1;
        if (i != last) {
            values_[i] = std::move(values_[last]);
            keys_[i] = keys_[last];
            slotOf(keys_[i]).index = std::uint32_t(i);
        }
        values_.pop_back();
        keys_.pop_back();
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
    struct Slot {
        std::uint64_t key = kEmpty;
        std::uint32_t index = 0;
    };

    std::size_t home(std::uint64_t key) const {
        // Keys are two small ids side by side; mixing spreads neighbours over the index.
        key ^= key >> 29;
        key *= 0xbf58476d1ce4e5b9ull;
        key ^= key >> 32;
        return std::size_t(key) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t s) const { return (s + 1) & (slots_.size() - 1); }

    Slot& slotOf(std::uint64_t key) {
        std::size_t s = home(key);
        while (slots_[s].key != key) s = next(s);
        return slots_[s];
    }

    void removeSlot(std::uint64_t key) {
        std::size_t hole = home(key);
        while (slots_[hole].key != key) hole = next(hole);
        // Shifts back the entries after the hole that would no longer be found past it.
        for (std::size_t s = next(hole); slots_[s].key != kEmpty; s = next(s)) {
            const std::size_t want = home(slots_[s].key);
            const bool between =
                hole <= s ? (want <= hole || want > s) : (want <= hole && want > s);
            if (between) {
                slots_[hole] = slots_[s];
                hole = s;
            }
        }
        slots_[hole] = Slot{};
    }

    void grow() {
        std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
        old.swap(slots_);
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            std::size_t s = home(keys_[i]);
            while (slots_[s].key != kEmpty) s = next(s);
            slots_[s] = {keys_[i], std::uint32_t(i)};
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::uint64_t> keys_;
    std::vector<V> values_;
};

}  // namespace sp
