#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace sp {

class Component;
class Scheduler;
struct RoutineRecord;

struct WaitSeconds {
    float seconds;
};
struct NextFrame {};

// Waits this many seconds of scaled game time (so a time scale of 0 holds the sequence).
inline WaitSeconds wait(float seconds) { return {seconds}; }
// Waits until the next frame's sequence phase.
inline NextFrame nextFrame() { return {}; }

// A timed sequence: a coroutine that a component starts and the world's scheduler resumes.
// It does nothing until a component starts it; the component then owns it.
class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type* promise;
            float seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const;
            void await_resume() const noexcept {}
        };
        struct FrameAwaiter {
            promise_type* promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const;
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitSeconds w) { return {this, w.seconds}; }
        FrameAwaiter await_transform(NextFrame) { return {this}; }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, nullptr); }

private:
    std::coroutine_handle<promise_type> handle_;
};

// One running sequence or delayed call. Shared between its component and the scheduler's
// queues so a stopped entry can be skipped lazily instead of searched for.
struct RoutineRecord : std::enable_shared_from_this<RoutineRecord> {
    std::coroutine_handle<Routine::promise_type> coroutine;
    std::function<void()> call;  // a delayed call instead of a coroutine
    Component* owner = nullptr;
    Scheduler* scheduler = nullptr;
    std::string name;
    std::size_t slot = 0;  // its place among its component's sequences and calls
    bool stopped = false;
    bool running = false;
    ~RoutineRecord() {
        if (coroutine) coroutine.destroy();
    }
};

}  // namespace sp
