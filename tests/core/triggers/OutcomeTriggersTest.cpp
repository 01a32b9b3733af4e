/*
 * Tests zones that answer a visitor by firing lists of events, and the countdown that fails the
 * level. A visitor starts outside a zone, one frame is stepped, and then it is moved in; the probe
 * records fired events as text, so their order and number can be compared. The visitor's tag
 * chooses between two chains of three lists, spaced by waits in game time. A zone may instead hold
 * its events behind a shared action button until it is pressed.
 */
#include <gtest/gtest.h>

#include "core/triggers/MyTimer.h"
#include "core/triggers/TriggerEvent.h"
#include "core/triggers/WaitTrigger.h"
#include "core/triggers/WinAndLoseTrigger.h"
#include "tests/core/ParkFixture.h"

namespace sp::test {
namespace {

constexpr glm::vec3 kInside{0, 0, 0};
constexpr glm::vec3 kOutside{10, 0, 0};

// Each of the six lists pings the probe with its own number: 1..3 the first chain, 4..6
// the second.
template <class T>
void wireChains(T& t, Probe& probe, float midWait, float lastWait) {
    t.TriggerEvents.add(probe, "Ping", Arg::ofInt(1));
    t.MidEvent.add(probe, "Ping", Arg::ofInt(2));
    t.WaitEvent.add(probe, "Ping", Arg::ofInt(3));
    t.TriggerEvents1.add(probe, "Ping", Arg::ofInt(4));
    t.MidEvent1.add(probe, "Ping", Arg::ofInt(5));
    t.WaitEvent1.add(probe, "Ping", Arg::ofInt(6));
    // The first wait runs from the first list to the middle one, the second from the middle to the
    // last: with 1.0 and 2.0 the lists fire 0, 1 and 3 s after entry.
    t.eventmidwait = midWait;
    t.eventwait = lastWait;
}

std::string ping(int i) { return "probe.Ping(int " + std::to_string(i) + ")"; }
using Calls = std::vector<std::string>;

class OutcomeTriggers : public ParkFixture {};

TEST_F(OutcomeTriggers, WaitTriggerChainKeepsItsTimingAndIsHeldByAPause) {
    auto* w = zone("Zone")->addComponent<WaitTrigger>();
    wireChains(*w, *probe, 1.0f, 2.0f);
    SceneObject* player = visitor("Player");
    frames(1);
    moveTo(player, kInside);
    EXPECT_EQ(calls(), Calls{ping(1)}) << "the first list fires the moment the player enters";
    seconds(0.9f);
    EXPECT_EQ(calls().size(), 1u);
    seconds(0.2f);
    EXPECT_EQ(calls(), (Calls{ping(1), ping(2)}));
    // 500 frames pass here without using up any of the second wait, which counts game time.
    world.time().setTimeScale(0);
    frames(500);
    EXPECT_EQ(calls().size(), 2u) << "a stopped game holds the chain";
    world.time().setTimeScale(1);
    // Leaving out the pause, this is 0.9 + 0.2 + 1.8 = 2.9 s after entry, just short of the 1 + 2
    // = 3 s due; the next 0.2 s crosses it.
    seconds(1.8f);
    EXPECT_EQ(calls().size(), 2u);
    seconds(0.2f);
    EXPECT_EQ(calls(), (Calls{ping(1), ping(2), ping(3)}));
}

TEST_F(OutcomeTriggers, WaitTriggerAnswersThePlayerGroupAndTheAI2Rival) {
    // PlayerCar and Horse run the same chain as Player; of the two rival tags AI2 alone gets an
    // answer, and AI1 fires nothing.
    const struct {
        const char* tag;
        Calls expected;
    } cases[] = {{"Player", {ping(1), ping(2), ping(3)}},
                 {"PlayerCar", {ping(1), ping(2), ping(3)}},
                 {"Horse", {ping(1), ping(2), ping(3)}},
                 {"AI2", {ping(4), ping(5), ping(6)}},
                 {"AI1", {}},
                 {"Untagged", {}}};
    // Zones and visitors from earlier cases stay in the world, so each case moves 20 units along x
    // to keep clear of them.
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        j.lines.clear();
        auto* w = zone("Zone", {x, 0, 0})->addComponent<WaitTrigger>();
        wireChains(*w, *probe, 0.1f, 0.1f);
        SceneObject* v = visitor(c.tag, {x, 10, 0});
        frames(1);
        moveTo(v, {x, 0, 0});
        seconds(0.5f);
        EXPECT_EQ(calls(), c.expected);
        x += 20;
    }
}

TEST_F(OutcomeTriggers, InteractedWaitTriggerOnlyOffersTheButtonUntilPressed) {
    auto* w = zone("Zone")->addComponent<WaitTrigger>();
    wireChains(*w, *probe, 0.5f, 0.5f);
    w->Interacted = true;
    SceneObject* player = visitor("Player");
    frames(1);
    EXPECT_EQ(w->actionbtn.get(), &actionButton())
        << "taken from the controller on the first frame";

    moveTo(player, kInside);
    EXPECT_TRUE(actionButton().object().activeSelf());
    // Leaving hides the button and takes the zone's listener off it, so a later press cannot start
    // this chain.
    moveTo(player, kOutside);
    EXPECT_FALSE(actionButton().object().activeSelf());
    EXPECT_EQ(actionButton().onClick.listenerCount(), 0u);
    seconds(2);
    EXPECT_TRUE(calls().empty()) << "walking out without pressing fires nothing";

    moveTo(player, kInside);
    EXPECT_TRUE(actionButton().click());
    EXPECT_EQ(calls(), Calls{ping(1)});
    EXPECT_FALSE(actionButton().object().activeSelf()) << "the chain puts the button away";
    seconds(1.1f);
    EXPECT_EQ(calls(), (Calls{ping(1), ping(2), ping(3)}));
}

TEST_F(OutcomeTriggers, InteractedWaitTriggerOffersTheRivalChainToAI2) {
    auto* w = zone("Zone")->addComponent<WaitTrigger>();
    wireChains(*w, *probe, 0, 0);
    w->Interacted = true;
    SceneObject* rival = visitor("AI2");
    frames(1);
    moveTo(rival, kInside);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(actionButton().click());
    frames(2);
    EXPECT_EQ(calls(), (Calls{ping(4), ping(5), ping(6)}));
}

TEST_F(OutcomeTriggers, ARaceWonByOtherCarRunsTheRivalChainAndThePlayerStillRunsHis) {
    auto* finish = zone("Finish")->addComponent<WinAndLoseTrigger>();
    wireChains(*finish, *probe, 0.5f, 0.5f);
    finish->Interacted = true;  // entry never waits for the button here
    SceneObject* car = visitor("OtherCar", {0, 10, 0});
    SceneObject* player = visitor("Player");
    frames(1);
    moveTo(car, kInside);
    EXPECT_EQ(calls(), Calls{ping(4)});
    // The car's lists fall at about 0, 0.5 and 1.0 s and the player's at 0.3, 0.8 and 1.3 s, which
    // gives the interleaved order 4, 1, 5, 2, 6, 3.
    seconds(0.3f);
    moveTo(player, kInside);
    EXPECT_EQ(calls(), (Calls{ping(4), ping(1)}));
    seconds(1.5f);
    EXPECT_EQ(calls(), (Calls{ping(4), ping(1), ping(5), ping(2), ping(6), ping(3)}))
        << "both chains run side by side, each on its own clock";
}

TEST_F(OutcomeTriggers, WinAndLoseTriggerTellsPlayersFromRivals) {
    // Tags are not matched by prefix: Box1 and OtherCar count as rivals, while Box and Car get no
    // answer. AI1 is answered here, though WaitTrigger ignores it.
    const struct {
        const char* tag;
        int first;  // 0: nothing
    } cases[] = {{"Player", 1}, {"PlayerCar", 1}, {"Horse", 1}, {"AI1", 4}, {"AI2", 4},
                 {"Box1", 4},   {"OtherCar", 4},  {"Car", 0},   {"Box", 0}};
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        j.lines.clear();
        auto* finish = zone("Finish", {x, 0, 0})->addComponent<WinAndLoseTrigger>();
        // Waits of 5 s keep the later lists out of the record, so the first ping alone shows which
        // chain was chosen.
        wireChains(*finish, *probe, 5, 5);
        SceneObject* v = visitor(c.tag, {x, 10, 0});
        frames(1);
        moveTo(v, {x, 0, 0});
        EXPECT_EQ(calls(), c.first ? Calls{ping(c.first)} : Calls{});
        x += 20;
    }
}

TEST_F(OutcomeTriggers, ChainRunsToItsEndAfterThePlayerLeavesAndAgainOnReentry) {
    auto* w = zone("Zone")->addComponent<WaitTrigger>();
    wireChains(*w, *probe, 1, 1);
    SceneObject* player = visitor("Player");
    frames(1);
    moveTo(player, kInside);
    // Leaving does not cancel the running chain, and returning half a second later starts a second
    // one beside it. Their last lists fall about 2 s and 2.5 s after the first entry, inside the
    // 2.7 s waited.
    moveTo(player, kOutside);
    seconds(0.5f);
    moveTo(player, kInside);
    seconds(2.2f);
    EXPECT_EQ(j.count(ping(3)), 2u);
    EXPECT_EQ(calls().size(), 6u);
}

TEST_F(OutcomeTriggers, TriggerEventOffersItsButtonToThePlayerOnFootOnly) {
    SceneObject* booth = zone("Booth");
    auto* t = booth->addComponent<TriggerEvent>();
    t->actionbtn = &actionButton();
    t->TriggerEvents.add(*probe, "Ping", Arg::ofInt(7));
    SceneObject* horse = visitor("Horse", {0, 10, 0});
    SceneObject* player = visitor("Player");
    frames(1);
    moveTo(horse, kInside);
    EXPECT_FALSE(actionButton().object().activeSelf());

    moveTo(player, kInside);
    ASSERT_TRUE(actionButton().object().activeSelf());
    EXPECT_TRUE(actionButton().click());
    EXPECT_EQ(calls(), Calls{ping(7)});
    EXPECT_FALSE(actionButton().object().activeSelf());
    EXPECT_FALSE(actionButton().click()) << "a hidden button cannot be pressed again";
    EXPECT_EQ(calls().size(), 1u);

    moveTo(player, kOutside);
    moveTo(player, kInside);
    EXPECT_TRUE(actionButton().object().activeSelf());
    booth->setActive(false);
    EXPECT_FALSE(actionButton().object().activeSelf()) << "a zone switched off takes its button";
}

TEST_F(OutcomeTriggers, TheSharedButtonAnswersOnlyTheZoneThatOfferedItLast) {
    auto* a = zone("A")->addComponent<TriggerEvent>();
    // The zones overlap around z = 1, and the path enters A first and B second, so B makes the
    // last offer. One press fires B's list alone: its listener has taken the place of A's.
    auto* b = zone("B", {0, 0, 1.8f})->addComponent<TriggerEvent>();
    for (TriggerEvent* t : {a, b}) t->actionbtn = &actionButton();
    a->TriggerEvents.add(*probe, "Ping", Arg::ofInt(1));
    b->TriggerEvents.add(*probe, "Ping", Arg::ofInt(2));
    SceneObject* player = visitor("Player");
    frames(1);
    moveTo(player, {0, 0, 0});
    moveTo(player, {0, 0, 1});  // inside both
    actionButton().click();
    EXPECT_EQ(calls(), Calls{ping(2)});
}

TEST(MyTimerClock, ReadsTheRoundedRemainingSecondsAsMinutesAndTwoDigitSeconds) {
    // Rounding comes before the split into minutes and seconds: 59.6 becomes 60 and shows 1:00,
    // not 0:60, while 61.49 becomes 61. Negative time is held at 0:00.
    const struct {
        float left;
        const char* shown;
    } cases[] = {{65.2f, "1:05"}, {59.6f, "1:00"}, {90, "1:30"}, {0.4f, "0:00"},
                 {9.5f, "0:10"},  {600, "10:00"},  {-3, "0:00"}, {61.49f, "1:01"}};
    for (const auto& c : cases) EXPECT_EQ(MyTimer::clockText(c.left), c.shown) << c.left;
}

class Countdown : public ParkFixture {
protected:
    MyTimer* timer = nullptr;
    Text* label = nullptr;
    void build(float levelTime) {
        // The fields are set before the object joins the world, because the countdown takes its
        // start from levelTime when it is enabled.
        SceneObject* o = world.createDetached("Timer");
        label = o->addComponent<Text>();
        timer = o->addComponent<MyTimer>();
        timer->timerText = label;
        timer->levelTime = levelTime;
        world.attach(*o);
    }
};

TEST_F(Countdown, NinetySecondsShowOneThirtyThenFailTheLevelOnce) {
    build(90);
    frames(1);
    EXPECT_EQ(label->text, "1:30");
    seconds(89.9f);
    EXPECT_FALSE(gm->LevelFailPanel->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(gm->LevelFailPanel->activeSelf());
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_FALSE(timer->enabled());
    EXPECT_FALSE(timer->setval);
    EXPECT_EQ(label->text, "0:00");

    // Failing opened the panel and stopped game time. Both are undone so that a timer still at
    // work could fail the level again within these 5 s; at scale 0 the check would prove nothing.
    gm->LevelFailPanel->setActive(false);
    world.time().setTimeScale(1);
    seconds(5);
    EXPECT_FALSE(gm->LevelFailPanel->activeSelf()) << "the level fails once";
}

TEST_F(Countdown, CountsOnlyWhileSetAndRestartsFromTheLevelTimeWhenEnabled) {
    build(10);
    seconds(4);
    EXPECT_EQ(label->text, "0:06");
    timer->boolenbabled(false);
    // Far more than the 6 s left, so a clock still counting would have failed the level.
    seconds(20);
    EXPECT_EQ(label->text, "0:06");
    EXPECT_FALSE(gm->LevelFailPanel->activeSelf());
    timer->boolenbabled(true);
    // Counting resumes from 6 and reaches 4, whereas switching the object off and on starts again
    // from 10.
    seconds(2);
    EXPECT_EQ(label->text, "0:04");
    timer->object().setActive(false);
    timer->object().setActive(true);
    frames(1);
    EXPECT_EQ(label->text, "0:10");
}

}  // namespace
}  // namespace sp::test
