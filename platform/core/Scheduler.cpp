/*
 * Drives coroutine sequences and delayed calls from two queues, a heap by due time and a list of
 * next-frame waiters. Awaiting puts a record into one of them; runDue takes it out and hands it to
 * resumeNow. Entries share ownership of the record, so a stopped one stays queued until its turn
 * and is then skipped.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"

namespace sp {

// Swallowing the exception after logging lets resume() return normally, so resumeNow still clears
// the running flag.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError(std::string("a timed sequence threw: ") + e.what());
    } catch (...) {
        logError("a timed sequence threw");
    }
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) const {
    promise->record->scheduler->scheduleAfter(promise->record, seconds);
}

void Routine::promise_type::FrameAwaiter::await_suspend(std::coroutine_handle<>) const {
    promise->record->scheduler->scheduleNextFrame(promise->record);
}

Scheduler::~Scheduler() = default;

std::shared_ptr<RoutineRecord> Scheduler::share(RoutineRecord* r) { return r->shared_from_this(); }

void Scheduler::scheduleAfter(RoutineRecord* r, double seconds) {
    // The negated test turns NaN into 0 as well as negatives; a NaN due time would break the
    // heap's ordering.
    if (!(seconds > 0)) seconds = 0;
    timed_.push({time_.time() + seconds, seq_++, share(r)});
}

void Scheduler::scheduleNextFrame(RoutineRecord* r) {
    nextFrame_.push_back({time_.frameCount(), share(r)});
}

void Scheduler::resumeNow(const std::shared_ptr<RoutineRecord>& keep) {
    RoutineRecord& r = *keep;
    if (r.stopped) return;
    r.running = true;
    if (r.coroutine) {
        r.coroutine.resume();
    } else if (r.call) {
        r.call();
    }
    r.running = false;
    finishIfDone(keep);
}

void Scheduler::finishIfDone(const std::shared_ptr<RoutineRecord>& keep) {
    RoutineRecord& r = *keep;
    // A plain call has no coroutine, so it counts as done after one run.
    bool done = r.stopped || !r.coroutine || r.coroutine.done();
    if (!done) return;
    if (!r.stopped) {
        r.stopped = true;
        r.owner->forgetRoutine(&r);
    }
    if (r.coroutine) {
        r.coroutine.destroy();
        r.coroutine = {};
    }
}

void Scheduler::stop(RoutineRecord& r) {
    if (r.stopped) return;
    r.stopped = true;
    // A sequence that stops itself is still on the stack; its frame goes when it returns.
    if (!r.running && r.coroutine) {
        r.coroutine.destroy();
        r.coroutine = {};
    }
}

void Scheduler::runDue() {
    // Timed entries pushed during this call get a seq of at least limit, so a sequence that keeps
    // waiting 0 seconds cannot loop here forever.
    const std::uint64_t limit = seq_;
    const std::int64_t frame = time_.frameCount();
    if (!nextFrame_.empty()) {
        std::vector<FrameWaiter> waiting;
        // Swapped out because resumed code may append to nextFrame_. A waiter from frame 7 resumes
        // in frame 8; one queued in the current frame goes back.
        waiting.swap(nextFrame_);
        for (auto& w : waiting) {
            if (w.frame < frame)
                resumeNow(w.record);
            else
                nextFrame_.push_back(std::move(w));
        }
    }
    while (!timed_.empty() && time_.reached(timed_.top().due) && timed_.top().seq < limit) {
        std::shared_ptr<RoutineRecord> r = timed_.top().record;
        timed_.pop();
        resumeNow(r);
    }
}

}  // namespace sp
