#include "platform/core/SlabPool.h"

#include <atomic>
#include <new>

namespace sp::slab {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseSlabs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUseSlabs = false;
#else
constexpr bool kUseSlabs = true;
#endif
#else
constexpr bool kUseSlabs = true;
#endif

constexpr std::size_t kGrain = 16;  // every block keeps the heap's own alignment
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

// Objects are made and freed on the main thread; the lock only keeps a stray other thread
// from corrupting the lists, and costs next to nothing when uncontended.
struct Slabs {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    SizeClass classes[kLargest / kGrain];
    std::size_t reserved = 0;
};

// Never destroyed: objects may still be freed while the program's statics go.
Slabs& slabs() {
    static Slabs* s = new Slabs;
    return *s;
}

struct Hold {
    explicit Hold(Slabs& s) : s(s) {
        while (s.busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Hold() { s.busy.clear(std::memory_order_release); }
    Slabs& s;
};

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* allocate(std::size_t size) {
    if (!kUseSlabs || size == 0 || size > kLargest) return ::operator new(size);
    Slabs& s = slabs();
    Hold hold(s);
    SizeClass& c = s.classes[classOf(size)];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    const std::size_t block = (classOf(size) + 1) * kGrain;
    if (!c.cursor || block > std::size_t(c.end - c.cursor)) {
        // Slabs are kept for the life of the program: the next scene reuses them.
        c.cursor = static_cast<char*>(::operator new(kSlabBytes));
        c.end = c.cursor + kSlabBytes - kSlabBytes % block;
        s.reserved += kSlabBytes;
    }
    void* p = c.cursor;
    c.cursor += block;
    return p;
}

void release(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!kUseSlabs || size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    Slabs& s = slabs();
    Hold hold(s);
    SizeClass& c = s.classes[classOf(size)];
    auto* b = static_cast<FreeBlock*>(p);
    b->next = c.free;
    c.free = b;
}

std::size_t reservedBytes() {
    if (!kUseSlabs) return 0;
    Slabs& s = slabs();
    Hold hold(s);
    return s.reserved;
}

}  // namespace sp::slab
