/*
 * Plays short generated timelines through the cutscene manager and through stand-alone
 * controllers, and checks what they switch, when they end and what the skip button does. A
 * timeline acts on the scene by path: its activation track turns the actors on, and its marker
 * calls the probe shortly before the end. Play mode and cutscene mode aren't set by playing as
 * such; they change when isTimeLine() is called, either directly or by events on an object the
 * timeline switches. The name of the timeline in the director shows which entry was picked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/cutscenes/TimelineController.h"
#include "core/cutscenes/TimelineEvents.h"
#include "core/cutscenes/TimelineManager.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/core/ParkFixture.h"

namespace sp::test {
namespace {

// A timeline of `seconds` that switches "Cutscene/Actors" on for its whole length and pings
// the probe with `id` 0.05 s before its end.
std::shared_ptr<Timeline> cutscene(float seconds, int id) {
    // Tracks and duration are filled in before finish(), which reports a bad timeline through its
    // return value and the error text. For 20 seconds the marker lands at 19.95, later than the
    // point a skip jumps to, so skipping can't jump over it.
    auto t = std::make_shared<Timeline>();
    t->name = "cut" + std::to_string(id);
    TimelineTrack on;
    on.kind = TimelineTrackKind::Activation;
    on.target = "Cutscene/Actors";
    on.ranges = {{0, seconds}};
    TimelineTrack events;
    events.kind = TimelineTrackKind::Events;
    events.markers = {{seconds - 0.05f, "Park/Probe", "", "Ping", Arg::ofInt(id)}};
    t->tracks = {on, events};
    t->setDuration(seconds);
    std::string error;
    EXPECT_TRUE(t->finish(error)) << error;
    return t;
}

// The park's cutscene manager with its camera, three fade groups, a skip button, a director,
// ten timelines and one object on each of its lists, and the player to switch.
class Cutscenes : public ParkFixture {
protected:
    TimelineManager* manager = nullptr;
    Button* skip = nullptr;
    SceneObject* hidden = nullptr;
    SceneObject* shownInCutscene = nullptr;
    SceneObject* actors = nullptr;

    // The cutscene root stays detached until the manager's camera, fades, button, director and
    // lists are set, so the manager wakes fully wired. The actors start switched off, which makes
    // the activation track the cause when a test finds them on.
    Cutscenes() {
        gm->player = world.createObject("Player");
        SceneObject* root = world.createDetached("Cutscene");
        actors = world.createObject("Actors", root);
        actors->setActive(false);
        manager = root->addComponent<TimelineManager>();
        manager->CutsceneCamera =
            world.createObject("CutsceneCamera", root)->addComponent<Camera>();
        for (int i = 0; i < 3; ++i)
            manager->Fade.push_back(world.createObject("Fade", root)->addComponent<CanvasGroup>());
        skip = world.createObject("Skip", root)->addComponent<Button>();
        manager->SkipButton = skip;
        manager->playableDirector = root->addComponent<Director>();
        // Entry i is named "cut" plus i, so playing() gives the list index that was really used.
        for (int i = 0; i < 10; ++i) manager->Custscens.push_back(cutscene(5, i));
        manager->AllCutscenesAssets = root;
        hidden = world.createObject("Controls", root);
        shownInCutscene = world.createObject("SkipGroup", root);
        manager->CutscenesHideObjects = {hidden};
        manager->CutscenesShowObject = {shownInCutscene};
        world.attach(*root);
    }
    Director& director() { return *manager->playableDirector; }
    std::string playing() const {
        const Director& d = *manager->playableDirector;
        return d.isPlaying() ? d.timeline->name : "nothing";
    }
};

TEST_F(Cutscenes, InitPutsTheSceneInPlayModeAndCutsceneModeIsItsMirror) {
    // The player, the fades and the hidden object start in states that play mode doesn't allow, so
    // the checks pass only if Init() sets them itself.
    gm->player->setActive(false);
    for (auto& f : manager->Fade) f->alpha = 0.3f;
    hidden->setActive(false);
    manager->Init();
    // One flag describes both modes: the player, the fades and the hidden object go one way while
    // the camera and the shown object go the other. Going into cutscene mode and back proves that
    // both directions are complete.
    auto expectMode = [&](bool cutsceneMode) {
        EXPECT_EQ(gm->player->activeSelf(), !cutsceneMode);
        EXPECT_EQ(manager->CutsceneCamera->object().activeSelf(), cutsceneMode);
        for (auto& f : manager->Fade) EXPECT_EQ(f->alpha, cutsceneMode ? 0.0f : 1.0f);
        EXPECT_EQ(hidden->activeSelf(), !cutsceneMode);
        EXPECT_EQ(shownInCutscene->activeSelf(), cutsceneMode);
    };
    expectMode(false);
    manager->isTimeLine(true);
    expectMode(true);
    manager->isTimeLine(false);
    expectMode(false);
}

TEST_F(Cutscenes, AnIndexPastTheEndPlaysTheLastTimelineAndABadOneNothing) {
    // Too large an index is clamped to the end of the list: 12 with ten entries plays entry 9.
    manager->PlayFromTimelines(12);
    EXPECT_EQ(playing(), "cut9");
    manager->PlayFromTimelines(Cutscene::Level3StatingTimeLine);
    EXPECT_EQ(playing(), "cut8");
    // Stopped first, because a rejected index leaves the director alone and "cut8" would otherwise
    // still be reported as playing.
    director().stop();
    manager->PlayFromTimelines(-1);
    EXPECT_EQ(playing(), "nothing");
    // An empty list has no last entry to fall back on, so even index 0 must start nothing.
    manager->Custscens.clear();
    manager->PlayFromTimelines(0);
    EXPECT_EQ(playing(), "nothing");
}

TEST_F(Cutscenes, SkipJumpsATenthBeforeTheEndAndTheLastEventsStillHappen) {
    // A length of 20 s tells the skip target apart from the 5 s the other entries have: 20 - 0.1 =
    // 19.9.
    manager->Custscens[3] = cutscene(20, 3);
    manager->PlayFromTimelines(3);
    frames(10);
    ASSERT_TRUE(actors->activeSelf());
    EXPECT_EQ(skip->onClick.listenerCount(), 1u);
    EXPECT_TRUE(skip->click());
    EXPECT_NEAR(director().time(), 19.9, 1e-4);
    // The click moves the time and runs no events itself. The following frames play the last tenth
    // normally, passing the marker at 19.95 and then the end at 20, where the actors go off.
    EXPECT_TRUE(calls().empty());
    frames(10);
    EXPECT_EQ(calls(), std::vector<std::string>{"probe.Ping(int 3)"});
    EXPECT_FALSE(actors->activeSelf()) << "the cutscene's objects go off as it ends";
    EXPECT_FALSE(director().isPlaying());
}

TEST_F(Cutscenes, ModeChangesRideOnObjectsTheTimelineSwitches) {
    // Added while the actors are off, so the start event waits until the timeline switches them
    // on. The end event comes when the activation track lets go of them.
    auto* events = actors->addComponent<TimelineEvents>();
    events->OnTimelineStart.add(*manager, "isTimeLine", Arg::ofBool(true));
    events->OnTimelineEnd.add(*manager, "isTimeLine", Arg::ofBool(false));
    manager->Init();
    manager->PlayFromTimelines(0);
    // No frame has passed since the play call, so the timeline's state at time 0 is applied at
    // once, and through the events the mode as well.
    EXPECT_FALSE(gm->player->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // Just over the 5 s length, so the actors have been switched off and the end event has
    // restored play mode.
    seconds(5.1f);
    EXPECT_TRUE(gm->player->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(Cutscenes, ControllersStartTheirCutsceneAtOnceOrAfterScaledTime) {
    auto* controller = world.createObject("Trigger")->addComponent<TimelineController>();
    controller->Cutscene = Cutscene::Level9StartingTimeLine;
    controller->Play();
    EXPECT_EQ(playing(), "cut5");
    // The delayed start needs an idle director, or the "cut5" of the first play would hide whether
    // the delay was kept.
    director().stop();
    // The delay counts scaled time: 1 s runs before the pause, the paused frames add nothing, and
    // 1.1 s afterwards makes 2.1 s, past the 2 s asked for.
    controller->Play(2.0f);
    seconds(1);
    world.time().setTimeScale(0);
    frames(200);
    EXPECT_EQ(playing(), "nothing");
    world.time().setTimeScale(1);
    seconds(1.1f);
    EXPECT_EQ(playing(), "cut5");
}

TEST_F(Cutscenes, TheSkipButtonAnswersOnlyTheLatestControllerOnItsOwnDirector) {
    auto* first = world.createObject("First")->addComponent<TimelineController>();
    auto* second = world.createObject("Second")->addComponent<TimelineController>();
    auto* d1 = world.createObject("Director1")->addComponent<Director>();
    auto* d2 = world.createObject("Director2")->addComponent<Director>();
    for (auto* c : {first, second}) {
        c->SkipButton = skip;
        c->OverideThisTimeline = cutscene(10, c == first ? 1 : 2);
    }
    first->PlayThisTimeline(d1);
    second->PlayThisTimeline(d2);
    // Both controllers bind the same button, and the second takes the place of the first instead
    // of joining it. With two listeners one click would move both directors.
    EXPECT_EQ(skip->onClick.listenerCount(), 1u);
    skip->click();
    // A controller skips to 0.2 s before the end, 10 - 0.2 = 9.8, where the manager leaves 0.1 s.
    // The first director still reads 0 because no frame has been stepped.
    EXPECT_NEAR(d2->time(), 9.8, 1e-4);
    EXPECT_NEAR(d1->time(), 0.0, 1e-4);
    EXPECT_EQ(second->playableDirector.get(), d2);

    // A controller without a skip button logs an error but still plays its timeline.
    auto* unbound = world.createObject("Unbound")->addComponent<TimelineController>();
    unbound->OverideThisTimeline = cutscene(3, 7);
    auto* d3 = world.createObject("Director3")->addComponent<Director>();
    unbound->PlayThisTimeline(d3);
    EXPECT_TRUE(d3->isPlaying());
    EXPECT_TRUE(log().contains("NoSkipButtton", LogLevel::Error));
}

TEST_F(Cutscenes, SettingAllAssetsSwitchesOffTheDirectChildrenOnly) {
    SceneObject* group = world.createObject("Group", manager->AllCutscenesAssets.get());
    SceneObject* inner = world.createObject("Inner", group);
    manager->SetAllTimeLineAssets();
    EXPECT_FALSE(group->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // The inner object's own flag stays on although its parent is off, so switching the group back
    // on brings it back as well.
    EXPECT_TRUE(inner->activeSelf());
}

}  // namespace
}  // namespace sp::test
