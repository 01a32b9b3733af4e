#pragma once
#include <memory>
#include <new>
#include <type_traits>

#include "platform/core/SlabPool.h"

namespace sp {

// Shared by an engine object and every reference to it, so a reference can tell that its
// target is gone without the target having to know who points at it.
struct LifeToken {
    bool alive = true;
};

// Base of everything a scene can refer to (objects and components). They and their tokens
// live in slab memory (see SlabPool.h), so a frame walking them reads memory in order.
class Lifetime {
public:
    Lifetime() : token_(std::allocate_shared<LifeToken>(slab::Allocator<LifeToken>())) {}

    static void* operator new(std::size_t size) { return slab::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { slab::release(p, size); }
    static void* operator new(std::size_t size, std::align_val_t al) {
        return ::operator new(size, al);
    }
    static void operator delete(void* p, std::size_t, std::align_val_t al) noexcept {
        ::operator delete(p, al);
    }
    static void* operator new(std::size_t, void* at) noexcept { return at; }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool alive() const { return token_->alive; }

protected:
    void markDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

// A non-owning reference that reads as none once its target is destroyed, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
    // Only where a U* converts to a T* on its own (derived to base): a downcast must be
    // spelled out by the caller.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr, token_.reset(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace sp
