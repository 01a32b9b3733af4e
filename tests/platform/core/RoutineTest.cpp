/*
 * Tests coroutine routines and delayed calls by stepping a World by hand and looking at what a
 * Waiter recorded. Starting a routine runs it up to its first suspension; later steps resume it
 * when its wait is due. Waiter stores frame numbers, counters and a finishing time, so a test can
 * tell the exact frame of a resume and not just that it happened. Waits count scaled time, and
 * ending a routine or its owner must also clear what the scheduler holds for it.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/support/Probe.h"

namespace sp::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// TwoSeconds and Frames are registered and can be started by name alone. The other routines are
// started by passing the coroutine along with a name picked by the test, such as "self" or "spin".
class Waiter : public Component {
public:
    static constexpr std::string_view kTypeName = "Waiter";
    static void describe(TypeBuilder<Waiter>& t) {
        t.op("Fire", &Waiter::Fire);
        t.routine("TwoSeconds", &Waiter::TwoSeconds);
        t.routine("Frames", &Waiter::Frames);
    }
    int fired = 0;
    bool done = false;
    double doneAt = -1;
    int frames = 0;
    std::vector<std::int64_t> frameStamps;

    void Fire() { ++fired; }
    Routine TwoSeconds() {
        co_await wait(2);
        done = true;
        // Taken from the unscaled clock, so a test can measure how long a scaled wait really
        // lasted.
        doneAt = time().unscaledTime();
    }
    Routine Frames() {
        for (;;) {
            frameStamps.push_back(time().frameCount());
            co_await nextFrame();
        }
    }
    // Leaves one stamp when started and a second only if the wait completes, so the number of
    // stamps also tells how many routines finished.
    Routine StampsAroundAWait(float seconds) {
        frameStamps.push_back(time().frameCount());
        co_await wait(seconds);
        frameStamps.push_back(time().frameCount());
    }
    Routine StampsAroundOneFrame() {
        frameStamps.push_back(time().frameCount());
        co_await nextFrame();
        frameStamps.push_back(time().frameCount());
    }
    Routine LoopsOnWaitZero() {
        for (;;) {
            ++frames;
            co_await wait(0);
        }
    }
    Routine StopsItself() {
        co_await wait(0.1f);
        stopRoutine("self");
        ++frames;  // still runs to its next suspension point, then ends
        co_await wait(0.1f);
        ++frames;
    }
};

class Routines : public ::testing::Test {
protected:
    World world;
    Waiter* w = world.createObject("w")->addComponent<Waiter>();
};

TEST_F(Routines, WaitHoldsAtTimeScaleZeroAndCrawlsAtOneThousandth) {
    w->startRoutine("TwoSeconds");
    world.time().setTimeScale(0);
    // 600 frames are 10 s of unscaled time, five times the wait, yet none of it may count at scale
    // zero.
    world.stepFrames(600, kFrame);
    EXPECT_FALSE(w->done);
    world.time().setTimeScale(0.001f);
    // Measured after the frozen stretch. At scale 0.001 the 2 s wait needs 2000 s unscaled; the
    // limit of 2100 ends the loop if the routine never finishes.
    const double start = world.time().unscaledTime();
    while (!w->done && world.time().unscaledTime() - start < 2100) world.step(kFrame);
    ASSERT_TRUE(w->done);
    EXPECT_NEAR(w->doneAt - start, 2000.0, 0.1);
}

TEST_F(Routines, RunsAtOnceToTheFirstWaitAndNextFrameResumesOncePerFrame) {
    w->startRoutine("Frames");
    // No step has been taken yet, so this stamp can only come from startRoutine itself, in frame
    // 0.
    ASSERT_EQ(w->frameStamps.size(), 1u);
    world.stepFrames(3, kFrame);
    EXPECT_EQ(w->frameStamps, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

TEST_F(Routines, OneFrameWaitStartedInAnEveryFrameHookResumesOnTheNextFrame) {
    SceneObject* starter = world.createDetached("starter");
    Probe* p = starter->addComponent<Probe>();
    // Starts the routine in the middle of frame 2. If the same frame also resumed it, the stamps
    // would be 2, 2 instead of 2, 3.
    p->onFrameDo = [this](Probe& self) {
        if (self.time().frameCount() == 2) w->startRoutine("one", w->StampsAroundOneFrame());
    };
    world.attach(*starter);
    world.stepFrames(4, kFrame);
    EXPECT_EQ(w->frameStamps, (std::vector<std::int64_t>{2, 3}));
}

TEST(RoutineClock, AWaitEndingOnAFrameBoundaryResumesOnThatFrame) {
    // Frame times as a float clock gives them: 0.02 s adds up a hair short of 0.5 s.
    struct Case {
        float frame;
        std::int64_t frames;
    };
    for (Case c : {Case{0.25f, 2}, Case{0.02f, 25}, Case{1.0f / 60.0f, 30}}) {
        // A fresh world for each case starts the frame count at 0 and carries over no rounding
        // from the previous frame length.
        World fresh;
        Waiter* waiter = fresh.createObject("w")->addComponent<Waiter>();
        waiter->startRoutine("half", waiter->StampsAroundAWait(0.5f));
        // Runs one frame more than needed, so a late resume shows up as a wrong stamp, 26 instead
        // of 25 for 0.02 s, and not as a missing one.
        fresh.stepFrames(int(c.frames) + 1, c.frame);
        EXPECT_EQ(waiter->frameStamps, (std::vector<std::int64_t>{0, c.frames})) << c.frame;
    }
}

TEST_F(Routines, WaitZeroResumesAtTimeScaleZeroOncePerFrame) {
    world.time().setTimeScale(0);
    w->startRoutine("spin", w->LoopsOnWaitZero());
    // The loop has no other exit, so this line is reached only because wait(0) suspends. One pass
    // at the start and one in each of five frames give 6.
    EXPECT_EQ(w->frames, 1);
    world.stepFrames(5, kFrame);
    EXPECT_EQ(w->frames, 6);
}

TEST_F(Routines, StoppingByNameStopsEveryRoutineOfThatName) {
    w->startRoutine("TwoSeconds");
    w->startRoutine("TwoSeconds");
    w->startRoutine("Frames");
    EXPECT_TRUE(w->isRunning("TwoSeconds"));
    w->stopRoutine("TwoSeconds");
    EXPECT_FALSE(w->isRunning("TwoSeconds"));
    // 180 frames are 3 s, beyond the 2 s wait, so done would be set if either of the two had
    // survived.
    world.stepFrames(180, kFrame);
    EXPECT_FALSE(w->done);
    EXPECT_TRUE(w->isRunning("Frames"));
}

TEST_F(Routines, UnknownNamesAreRefusedWithAnError) {
    EXPECT_FALSE(w->startRoutine("Nope"));
    EXPECT_FALSE(w->invoke("Nope", 1));
    EXPECT_TRUE(sp::log().contains("Waiter has no sequence named Nope", LogLevel::Error));
}

TEST_F(Routines, ARoutineMayStopItselfByName) {
    w->startRoutine("self", w->StopsItself());
    // Half a second covers both 0.1 s waits. A count of 1 means the code after stopRoutine ran on,
    // but the second wait was never resumed.
    world.stepFrames(30, kFrame);
    EXPECT_EQ(w->frames, 1);
    EXPECT_FALSE(w->isRunning("self"));
}

TEST_F(Routines, DeactivationAndDestructionEndSequencesAndDelayedCalls) {
    w->startRoutine("TwoSeconds");
    w->invoke("Fire", 0.5f);
    w->object().setActive(false);
    // Switching the object on again must not revive what switching it off ended; 3 s is enough for
    // both to have come due.
    w->object().setActive(true);
    world.stepFrames(180, kFrame);
    EXPECT_FALSE(w->done);
    EXPECT_EQ(w->fired, 0);

    w->invoke("Fire", 0.5f);
    w->startRoutine("TwoSeconds");
    // w is freed during the following steps, so nothing after this may use it. It was the only
    // root, hence the count of 0.
    world.destroy(w->object());
    world.stepFrames(180, kFrame);  // the scheduler's entries must not touch the freed owner
    EXPECT_EQ(world.roots().size(), 0u);
}

TEST_F(Routines, DelayedCallsRunOnScaledTimeAndCanBeCancelled) {
    w->invoke("Fire", 1.0f);
    // Queued second but due first. After 40 frames, about 0.67 s, only this call has fired, and
    // cancelInvoke then removes the 1 s call before its time.
    w->invoke("Fire", 0.5f);
    EXPECT_TRUE(w->isInvoking("Fire"));
    world.stepFrames(40, kFrame);
    EXPECT_EQ(w->fired, 1);
    w->cancelInvoke("Fire");
    world.stepFrames(60, kFrame);
    EXPECT_EQ(w->fired, 1);
    EXPECT_FALSE(w->isInvoking("Fire"));
}

TEST_F(Routines, WaitingSequencesLeaveTheSchedulerWhenDue) {
    for (int i = 0; i < 100; ++i) w->startRoutine("TwoSeconds");
    EXPECT_EQ(world.scheduler().waitingCount(), 100u);
    // 120 frames make 2 s; the extra one leaves room for rounding.
    world.stepFrames(121, kFrame);
    EXPECT_EQ(world.scheduler().waitingCount(), 0u);
    EXPECT_FALSE(w->isRunning("TwoSeconds"));
}

TEST_F(Routines, ManySequencesFinishingInMixedOrderLeaveTheRightOnesRunning) {
    // Short and long waits interleaved, delayed calls among them, and a stop by name midway.
    for (int i = 0; i < 300; ++i) {
        // Short waits run from 0.05 to 0.066 s and long ones from 5 to 5.12 s, so the due order
        // differs from the start order. Every tenth pass adds a delayed call, 30 in all.
        w->startRoutine("short", w->StampsAroundAWait(0.05f + 0.001f * float(i % 17)));
        w->startRoutine("long", w->StampsAroundAWait(5.0f + 0.01f * float(i % 13)));
        if (i % 10 == 0) w->invoke("Fire", 0.5f);
    }
    world.stepFrames(10, 0.01f);  // 0.1 s: every short one is done
    EXPECT_FALSE(w->isRunning("short"));
    EXPECT_TRUE(w->isRunning("long"));
    EXPECT_TRUE(w->isInvoking("Fire"));
    // Stopping routines by name must not disturb the delayed calls kept beside them.
    w->stopRoutine("long");
    EXPECT_FALSE(w->isRunning("long"));
    EXPECT_TRUE(w->isInvoking("Fire"));
    world.stepFrames(50, 0.01f);
    EXPECT_EQ(w->fired, 30);
    EXPECT_FALSE(w->isInvoking("Fire"));
    // Each of the 300 short routines leaves two stamps and each long one only its first: 600 + 300
    // = 900.
    EXPECT_EQ(w->frameStamps.size(), 300u * 2 + 300u) << "every one started, only short ones ended";
    w->startRoutine("Frames");
    EXPECT_TRUE(w->isRunning("Frames")) << "a fresh start after all that";
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    w->object().setActive(false);
    w->startRoutine("TwoSeconds");
    EXPECT_FALSE(w->isRunning("TwoSeconds"));
}

}  // namespace
}  // namespace sp::test
