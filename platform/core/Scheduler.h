#pragma once
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "platform/core/Routine.h"

namespace sp {

class GameTime;

// Resumes timed sequences and runs delayed calls when they are due. Waiting entries sit in a
// heap ordered by due time, so entries that are not due cost nothing per frame.
class Scheduler {
public:
    explicit Scheduler(const GameTime& time) : time_(time) {}
    ~Scheduler();

    void resumeNow(const std::shared_ptr<RoutineRecord>& r);
    void scheduleAfter(RoutineRecord* r, double seconds);
    void scheduleNextFrame(RoutineRecord* r);
    // Resumes everything due: last frame's next-frame waiters, then timed entries in due
    // order. Entries queued during this call wait for a later frame.
    void runDue();
    // Ends a sequence or call; safe from inside the sequence itself.
    void stop(RoutineRecord& r);

    std::size_t waitingCount() const { return timed_.size() + nextFrame_.size(); }

private:
    struct Timed {
        double due;
        std::uint64_t seq;
        std::shared_ptr<RoutineRecord> record;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    std::shared_ptr<RoutineRecord> share(RoutineRecord* r);
    void finishIfDone(const std::shared_ptr<RoutineRecord>& r);

    const GameTime& time_;
    std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>> timed_;
    struct FrameWaiter {
        std::int64_t frame;
        std::shared_ptr<RoutineRecord> record;
    };
    std::vector<FrameWaiter> nextFrame_;
    std::uint64_t seq_ = 0;
};

}  // namespace sp
