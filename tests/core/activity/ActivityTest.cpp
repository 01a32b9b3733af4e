/*
 * Runs a chain of activities through start, completion, failure and unlocking, and checks the
 * result in the probe's journal, the stored cash and index, and the active flags of the roots. The
 * path starts at the stored index: build() attaches the scene, at which point the roots switch
 * themselves off, and Init() switches on the one the index names. Tests that need a particular
 * activity must therefore store its index before calling Init().
 */
#include <gtest/gtest.h>

#include "core/activity/Activity.h"
#include "core/activity/ActivityManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/Probe.h"

namespace sp {
namespace {

using P = PlayerPrefsManager;
constexpr float kFrame = 0.02f;

// A park with ten activity roots under one parent, each firing a probe on start and on
// completion, and the two managers.
class ActivityChain : public ::testing::Test {
protected:
    // Declared before the world because the probes inside the world are given this journal, and
    // members are destroyed in reverse order.
    test::Journal j;
    World world;
    ActivityManager* manager = nullptr;
    std::vector<Activity*> activities;

    // Runs before each test body, so an index or cash amount stored by one test can't leak into
    // the next.
    void SetUp() override { openSettingsInMemory(); }

    // Wires everything under a detached scene and attaches it last, so no component wakes before
    // its delay, listeners and parent are set. Activity i pings i on start and 100 + i on
    // completion, so a single number in the journal tells both which activity fired and which list
    // it came from.
    void build(int roots = 10, float delay = 0) {
        SceneObject* scene = world.createDetached("GamePlay");
        SceneObject* parent = world.createObject("Activities", scene);
        test::Probe* probe = test::addProbe(*world.createObject("Probe", scene), j, "probe");
        for (int i = 0; i < roots; ++i) {
            SceneObject* root = world.createObject("Activity" + std::to_string(i), parent);
            Activity* a = root->addComponent<Activity>();
            a->OnInitDelayTimer = delay;
            a->OnInit.add(*probe, "Ping", Arg::ofInt(i));
            a->OnComplete.add(*probe, "Ping", Arg::ofInt(100 + i));
            activities.push_back(a);
        }
        world.createObject("SaveManager", scene)->addComponent<SaveManager>();
        manager = world.createObject("ActivityManager", scene)->addComponent<ActivityManager>();
        manager->Activities = parent;
        world.attach(*scene);
    }
    std::vector<int> activeRoots() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < activities.size(); ++i)
            if (activities[i]->object().activeSelf()) out.push_back(int(i));
        return out;
    }
};

TEST_F(ActivityChain, EveryRootSwitchesItselfOffThenOnlyTheStoredOneRuns) {
    P::ActivityPref(4);
    build();
    EXPECT_TRUE(activeRoots().empty());
    manager->Init();
    EXPECT_EQ(activeRoots(), std::vector<int>{4});
    world.step(kFrame);
    // An exact comparison: a ping from any of the other nine roots, or a completion ping such as
    // 104, would fail it too.
    EXPECT_EQ(j.only("Ping"), std::vector<std::string>{"probe.Ping(int 4)"});
    EXPECT_EQ(world.time().timeScale(), 1.0f);

    // Init again with another stored index: the new activity alone is on.
    P::ActivityPref(7);
    manager->Init();
    EXPECT_EQ(activeRoots(), std::vector<int>{7});
}

// The one-second start delay counts scaled time. The 200 frames at scale 0 add nothing, 49 frames
// at scale 1 reach 0.98 s and stay silent, and two more reach 1.02 s and fire the start list.
TEST_F(ActivityChain, StartDelayIsHeldByAPause) {
    P::ActivityPref(2);
    build(10, 1.0f);
    manager->Init();
    world.time().setTimeScale(0);
    world.stepFrames(200, kFrame);
    EXPECT_TRUE(j.only("Ping").empty());
    world.time().setTimeScale(1);
    world.stepFrames(49, kFrame);
    EXPECT_TRUE(j.only("Ping").empty());
    world.stepFrames(2, kFrame);
    EXPECT_EQ(j.only("Ping"), std::vector<std::string>{"probe.Ping(int 2)"});
}

// A completion is worth 1000 and isn't limited to one per activity: 75 + 2 * 1000 = 2075, with the
// completion list fired twice.
TEST_F(ActivityChain, CompletionPaysEachTimeAndWaitsOutItsDelay) {
    P::ActivityPref(0);
    P::CashPref(75);
    build();
    manager->Init();
    Activity* a = activities[0];
    a->ActivityComplete();
    a->ActivityComplete();
    EXPECT_EQ(P::CashPref(), 2075);
    EXPECT_EQ(j.count("probe.Ping(int 100)"), 2u);

    // The delayed form pays nothing at the call. It has 2 s behind it when the pause begins, the
    // 500 paused frames don't count, and 51 more frames bring it to 3.02 s, past the 3 s delay,
    // for 2075 + 1000 = 3075.
    a->ActivityComplete(3.0f);
    world.stepFrames(100, kFrame);  // 2 s
    world.time().setTimeScale(0);
    world.stepFrames(500, kFrame);
    EXPECT_EQ(P::CashPref(), 2075);
    world.time().setTimeScale(1);
    world.stepFrames(51, kFrame);
    EXPECT_EQ(P::CashPref(), 3075);
}

// Init() isn't called and no frame is stepped, so no start ping can reach the journal before the
// failure does.
TEST_F(ActivityChain, FailureFiresOnlyItsList) {
    build();
    P::CashPref(300);
    test::Probe* probe = world.find("GamePlay/Probe")->getComponent<test::Probe>();
    activities[1]->OnFailed.add(*probe, "Toggle", Arg::ofBool(true));
    activities[1]->ActivityFailed();
    // Every recorded call has an opening bracket, so this filter takes in the whole journal and
    // would show a start or completion ping as well.
    EXPECT_EQ(j.only("("), std::vector<std::string>{"probe.Toggle(true)"});
    EXPECT_EQ(P::CashPref(), 300);
}

TEST_F(ActivityChain, UnlockStoresTheNextIndexButNeverPastTheLast) {
    build();
    manager->Init();
    P::ActivityPref(3);
    manager->NexActivityUnlock();
    EXPECT_EQ(P::ActivityPref(), 4);
    P::ActivityPref(9);
    manager->NexActivityUnlock();
    EXPECT_EQ(P::ActivityPref(), 9);
    // With an argument the given index is stored as it is, even when it lies below the current
    // one: 9 becomes 7.
    manager->NexActivityUnlock(7);
    EXPECT_EQ(P::ActivityPref(), 7);
    EXPECT_EQ(activeRoots(), std::vector<int>{0}) << "nothing switches until the next load";
}

TEST_F(ActivityChain, AStoredIndexOutsideTheChainStartsActivityZero) {
    // Ten activities have indices 0 to 9, so 10 is the first value past the end, -1 lies below the
    // start and 57 is far outside.
    for (int bad : {10, -1, 57}) {
        SCOPED_TRACE(bad);
        P::ActivityPref(bad);
        // The log outlives a pass of the loop, so it is emptied to keep an earlier value's message
        // from satisfying the check below.
        log().clear();
        World fresh;
        SceneObject* parent = fresh.createObject("Activities");
        for (int i = 0; i < 10; ++i) fresh.createObject("A", parent)->addComponent<Activity>();
        fresh.createObject("SaveManager")->addComponent<SaveManager>();
        ActivityManager* m = fresh.createObject("AM")->addComponent<ActivityManager>();
        m->Activities = parent;
        m->Init();
        EXPECT_TRUE(parent->child(0)->activeSelf());
        // The bad index is also overwritten in the store, so the next load finds a valid one.
        EXPECT_EQ(P::ActivityPref(), 0);
        EXPECT_TRUE(log().contains("stored CurrentLevel " + std::to_string(bad) +
                                       " is not an activity of this park; starting activity 0",
                                   LogLevel::Error));
    }
}

}  // namespace
}  // namespace sp
