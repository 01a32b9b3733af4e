#pragma once
#include <cstddef>

namespace sp {

// Memory for the engine's many small objects that live for a scene or longer (scene objects,
// components, the tokens references hold). Blocks come from slabs kept per size, so objects
// made one after another lie one after another in memory: a frame that walks thousands of
// components reads memory in order instead of jumping across the heap, and a freed block is
// reused by the next object of its size. Larger blocks go to the ordinary heap, and so does
// everything in the sanitizer build, where each block must be the heap's own to be checked.
namespace slab {

void* allocate(std::size_t size);
void release(void* p, std::size_t size) noexcept;

// Bytes held in slabs (in use or free for reuse), for the memory benchmark.
std::size_t reservedBytes();

// A standard allocator over the slabs, for std::allocate_shared.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(slab::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { slab::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};

}  // namespace slab
}  // namespace sp
