#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sp {

class SceneObject;

// The children of an object, or the world's roots, in order. Each object knows its own place
// in the list it is in, so taking any one out costs the same however long the list is: it
// leaves a hole, and the holes are squeezed out once they are half the list (or when an
// object is asked for by its index). Readers never see a hole.
class ObjectList {
public:
    using Owned = std::unique_ptr<SceneObject>;

    class iterator {
    public:
        using value_type = Owned;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const Owned* at, const Owned* end) : at_(at), end_(end) { skip(); }
        const Owned& operator*() const { return *at_; }
        const Owned* operator->() const { return at_; }
        iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        void skip() {
            while (at_ != end_ && !*at_) ++at_;
        }
        const Owned* at_ = nullptr;
        const Owned* end_ = nullptr;
    };

    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
    iterator end() const {
        const Owned* e = items_.data() + items_.size();
        return {e, e};
    }
    std::size_t size() const { return items_.size() - holes_; }
    bool empty() const { return size() == 0; }
    // The i-th object in order (i < size()).
    SceneObject* at(std::size_t i) const;
    // The last object (holes never stand at the end); the list must not be empty.
    const Owned& back() const { return items_.back(); }
    // Where `o` stands among the objects of this list.
    std::size_t indexOf(const SceneObject& o) const;

    void push_back(Owned o);
    // Takes `o` (which must be in this list) out and hands over its ownership.
    Owned take(SceneObject& o);
    void clear();

    // Objects moved to fill holes so far: what removing costs, for the tests and benchmarks
    // that keep it linear.
    std::uint64_t moves() const { return moves_; }

private:
    void compact() const;

    mutable std::vector<Owned> items_;
    mutable std::size_t holes_ = 0;
    mutable std::uint64_t moves_ = 0;
};

}  // namespace sp
