/*
 * Loads the park scene in-process and plays it through its controller, buttons and stored
 * preferences. A test stores its levels, opens the scene, steps a counted number of frames and
 * then checks panels, time scale, volume, preferences or objects found by path. Waiting is done in
 * frames of fixed length, so delays do not depend on the machine's speed. Tests share only the
 * fixture's helpers, since the world and the settings store are renewed for each.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/AllTypes.h"
#include "core/activity/Activity.h"
#include "core/activity/ActivityManager.h"
#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace sp {
namespace {

using P = PlayerPrefsManager;
// Sixty of these make one second of game time, which is how the frame counts below are to be read.
constexpr float kFrame = 1.0f / 60.0f;

// The real park scene, loaded as the game loads it, with a fresh store per test.
class GamePlay : public ::testing::Test {
protected:
    World world;

    void SetUp() override {
        registerAllTypes();
        openSettingsInMemory();
        installEngineSystems(world, EngineConfig{});
    }
    // The levels are stored before the load because the scene chooses its activity from them as it
    // starts. Calling this again in one test loads the scene anew but keeps other preferences,
    // such as cash and character.
    void open(int level, int unlocked = 0) {
        P::ActivityPref(level);
        P::UnlockedActivityPref(unlocked);
        ASSERT_TRUE(sceneManager()->loadSceneNow("GamePlay"));
        world.step(kFrame);
    }
    // Opens the park and waits out the activity's start, closing its task panel (activities
    // without a cutscene, whose task shows straight away).
    void openAndPlay(int level, int unlocked) {
        // Forty frames are about 0.67 seconds, enough for the start delay. The panel holds the
        // time scale at 0, so without the click later waits on scaled time would not advance.
        open(level, unlocked);
        world.stepFrames(40, kFrame);
        click("Canvas/TaskPanel/TaskClose");
    }
    // Fetch the controller through this after a load instead of keeping a reference: a reload
    // replaces the object. It needs a loaded park, as `Instance` is empty in the main menu.
    GameManager& gm() { return *GameManager::Instance; }
    SceneObject* at(const char* path) { return world.find(path); }
    // Reads the object's own switch, not its parents', and a path that finds nothing counts as not
    // shown.
    bool shown(const char* path) { return at(path) && at(path)->activeSelf(); }
    // Goes through the button's own press, so a button that cannot be pressed fails the test. The
    // ASSERTs leave only this helper; the calling test carries on.
    void click(const char* path) {
        SceneObject* o = at(path);
        ASSERT_TRUE(o) << path;
        Button* b = o->getComponent<Button>();
        ASSERT_TRUE(b) << path;
        EXPECT_TRUE(b->click()) << path;
    }
    std::string cashLabel() { return gm().GamePlayEarnings->text; }
};

TEST_F(GamePlay, OnlyTheStoredActivityRunsAfterTheFirstFrame) {
    open(4, 4);
    SceneObject* activities = at("Activities");
    ASSERT_EQ(activities->childCount(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(activities->child(i)->activeSelf(), i == 4) << i;
}

TEST_F(GamePlay, KeepsTheStoredCashAndAFreshInstallShows500) {
    open(0);
    EXPECT_EQ(cashLabel(), "500");
    // Written between two loads: the second load must show the stored 900 and not put the starting
    // 500 back.
    P::CashPref(900);
    open(0);
    EXPECT_EQ(cashLabel(), "900");
    EXPECT_EQ(P::CashPref(), 900);
}

TEST_F(GamePlay, ChoosesTheCharactersPlayerObject) {
    // 0 and 1 have player objects of their own; 3 stands for the shop characters, which share one
    // from 2 upwards.
    for (int character : {0, 1, 3}) {
        P::CharacterPref(character);
        open(0);
        EXPECT_EQ(shown("PlayerRoot/Boy"), character == 0);
        EXPECT_EQ(shown("PlayerRoot/Girl"), character == 1);
        EXPECT_EQ(shown("PlayerRoot/ShopCharacter"), character >= 2);
        EXPECT_EQ(gm().player.get(), at("PlayerRoot"));
    }
}

// Calls the operations by their registered names and checks the panel, time scale and volume after
// each one.
TEST_F(GamePlay, StopAndResumeOperationsSetPanelsTimeScaleAndVolume) {
    open(2, 2);
    struct Case {
        const char* op;
        const char* shows;
        float scale;
        float volume;
    };
    // The order matters, because each case starts from the state the previous one left.
    // "SkipClose" is listed twice to check both groups it shows.
    const Case cases[] = {
        {"Pause", "Canvas/PausePanel", 0, 0.5f},        {"Resume", "Canvas/controlsPanel", 1, 1},
        {"GameOver", "Canvas/LevelFailPanel", 0, 0.5f}, {"SkipClose", "Canvas/pause_skip", 1, 1},
        {"SkipOpen", "Canvas/skipPanel", 0.001f, 0.5f}, {"SkipClose", "Canvas/controlsPanel", 1, 1},
        {"LevelTask", "Canvas/TaskPanel", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        ASSERT_TRUE(callOp(gm(), c.op, Arg::none()));
        EXPECT_TRUE(shown(c.shows));
        EXPECT_FLOAT_EQ(world.time().timeScale(), c.scale);
        EXPECT_FLOAT_EQ(audio().volume(), c.volume);
    }
    // Pausing must hide both control groups, and the panel's real button must bring `pause_skip`
    // back.
    gm().Pause();
    EXPECT_FALSE(shown("Canvas/controlsPanel"));
    EXPECT_FALSE(shown("Canvas/pause_skip"));
    click("Canvas/PausePanel/ResumeButton");
    EXPECT_FALSE(shown("Canvas/PausePanel"));
    EXPECT_TRUE(shown("Canvas/pause_skip"));
}

TEST_F(GamePlay, SkipOpenThenCloseShowsThePauseAndSkipButtons) {
    open(1, 1);
    // Hiding the group first gives the cancel button something to restore, and shows that a button
    // is refused when only its parent is switched off.
    at("Canvas/pause_skip")->setActive(false);
    EXPECT_FALSE(at("Canvas/pause_skip/SkipButton")->getComponent<Button>()->click())
        << "a hidden button cannot be pressed";
    gm().SkipOpen();
    EXPECT_FALSE(shown("Canvas/pause_skip")) << "SkipOpen leaves the group as it was";
    click("Canvas/skipPanel/SkipCancel");
    EXPECT_TRUE(shown("Canvas/pause_skip"));
    EXPECT_FALSE(shown("Canvas/skipPanel"));
}

TEST_F(GamePlay, SkipButtonIsHiddenOnTheLastActivity) {
    open(9, 9);
    EXPECT_FALSE(shown("Canvas/pause_skip/SkipButton"));
    // Level 9 is unlocked here as well, so it is the level being played that hides the button, not
    // the highest one unlocked.
    open(8, 9);
    EXPECT_TRUE(shown("Canvas/pause_skip/SkipButton"));
}

TEST_F(GamePlay, TheTaskPanelShowsTheActivitysTaskAndItsButtonResumes) {
    open(3, 3);
    world.stepFrames(40, kFrame);  // the start delay, then the task
    EXPECT_TRUE(shown("Canvas/TaskPanel"));
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    // The text is looked up by the activity's index, here entry 3.
    EXPECT_EQ(gm().LevelTaskText->text, gm().LevelTasks.at(3));
    click("Canvas/TaskPanel/TaskClose");
    EXPECT_FALSE(shown("Canvas/TaskPanel"));
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

// The reward is paid at once (75 + 1000 = 1075), while the panel comes later: not yet after 30
// frames (0.5 s), but there after 65 (about 1.08 s). Level 3 is also the highest unlocked, so 4
// opens.
TEST_F(GamePlay, CompletingShowsTheWinPanelAfterTheDelayAndUnlocksOnce) {
    openAndPlay(3, 3);
    P::CashPref(75);
    at("Activities/Hoops")->getComponent<Activity>()->ActivityComplete();
    EXPECT_EQ(P::CashPref(), 1075);
    EXPECT_FALSE(shown("Canvas/controlsPanel"));
    world.stepFrames(30, kFrame);
    EXPECT_FALSE(shown("Canvas/LevelCompletePanel"));
    world.stepFrames(35, kFrame);
    EXPECT_TRUE(shown("Canvas/LevelCompletePanel"));
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_EQ(P::UnlockedActivityPref(), 4);

    open(3, 5);
    gm().ActivityCompleted(0);
    world.step(kFrame);
    EXPECT_EQ(P::UnlockedActivityPref(), 5) << "replaying an earlier level unlocks nothing";
    open(6, 4);
    gm().ActivityCompleted(0);
    world.step(kFrame);
    EXPECT_EQ(P::UnlockedActivityPref(), 4)
        << "a level beyond the highest unlocked unlocks nothing";
    // Playing the highest unlocked level would normally open the next, but 9 is the last and the
    // value stays there.
    open(9, 9);
    gm().ActivityCompleted(0);
    world.step(kFrame);
    EXPECT_EQ(P::UnlockedActivityPref(), 9);
}

TEST_F(GamePlay, FailingShowsTheFailPanel) {
    open(3, 3);
    // Checked without stepping a frame: unlike the win panel, this one has no delay.
    at("Activities/Hoops")->getComponent<Activity>()->ActivityFailed();
    EXPECT_TRUE(shown("Canvas/LevelFailPanel"));
    EXPECT_EQ(world.time().timeScale(), 0.0f);
}

TEST_F(GamePlay, NextAndSkipFollowTheLevelRulesAndReload) {
    struct Case {
        const char* op;
        int c, u;
        int wantC, wantU;  // -1: a random pick 0..8
        bool reloads;
    };
    // Columns are the operation, the current and unlocked levels, the wanted values of both, and
    // whether the scene reloads. "Next" leaves the unlocked level alone; "LevelSkip" raises it by
    // one even from an earlier level (2, 5 gives 3, 6) but not past 9. "Next" on 9 with only 8
    // unlocked changes nothing.
    const Case cases[] = {
        {"Next", 4, 6, 5, 6, true},      {"Next", 9, 9, -1, 9, true},
        {"Next", 9, 8, 9, 8, false},     {"LevelSkip", 2, 5, 3, 6, true},
        {"LevelSkip", 4, 9, 5, 9, true}, {"LevelSkip", 9, 9, -1, 9, true},
        {"LevelSkip", 8, 8, 9, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " C" + std::to_string(c.c) + " U" + std::to_string(c.u));
        open(c.c, c.u);
        // Refers to this very controller and turns empty when it is destroyed, which is how the
        // reload is noticed below.
        Ref<GameManager> before = GameManager::Instance;
        ASSERT_TRUE(callOp(gm(), c.op, Arg::none()));
        if (c.wantC < 0) {
            EXPECT_GE(P::ActivityPref(), 0);
            EXPECT_LE(P::ActivityPref(), 8);
        } else {
            EXPECT_EQ(P::ActivityPref(), c.wantC);
        }
        EXPECT_EQ(P::UnlockedActivityPref(), c.wantU);
        // Stops as soon as the old controller is gone. Where no reload is wanted, all 30 frames
        // pass and it must still be there.
        for (int i = 0; i < 30 && before; ++i) world.step(kFrame);
        EXPECT_EQ(!before, c.reloads) << "a reload replaces the controller";
        EXPECT_EQ(sceneManager()->activeScene(), "GamePlay");
    }
}

// After the last activity the pick is one of the first nine, each of them reachable.
TEST_F(GamePlay, ThePickAfterTheLastActivityCoversZeroToEight) {
    open(9, 9);
    for (const char* op : {"Next", "LevelSkip"}) {
        SCOPED_TRACE(op);
        std::set<int> picks;
        // A tenth distinct value would have to lie outside 0 to 8, so a correct run makes all 400
        // draws. With even odds, the chance of missing a given number is (8/9)^400, practically
        // nil.
        for (int i = 0; i < 400 && picks.size() < 10; ++i) {
            // The operation has just overwritten the level with its pick, so it is set back to the
            // last activity before the next draw.
            P::ActivityPref(9);
            ASSERT_TRUE(callOp(gm(), op, Arg::none()));
            picks.insert(P::ActivityPref());
        }
        EXPECT_EQ(picks, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }
}

TEST_F(GamePlay, MenuLoadsTheMainMenuWithTheLoadingBarFilling) {
    open(0);
    // Pausing first sets the time scale to 0 and the volume to 0.5, so the checks below prove that
    // leaving for the menu restores both.
    gm().Pause();
    click("Canvas/PausePanel/MenuButton");
    EXPECT_TRUE(shown("Canvas/loading"));
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_EQ(audio().volume(), 1.0f);
    // The load runs over several frames; the limit of 60 makes a load that never finishes fail
    // instead of hanging.
    for (int i = 0; i < 60 && sceneManager()->activeScene() != "MainMenu"; ++i) world.step(kFrame);
    EXPECT_EQ(sceneManager()->activeScene(), "MainMenu");
    EXPECT_FALSE(GameManager::Instance);
}

// Progress is divided by 0.99 and held at 1: 0.495 gives 0.5, and 1 would give about 1.01 without
// the limit. No scene is needed, as the function is static.
TEST_F(GamePlay, LoadingBarIsFullFromProgress099) {
    EXPECT_FLOAT_EQ(GameManager::LoadingBarValue(0), 0);
    EXPECT_FLOAT_EQ(GameManager::LoadingBarValue(0.495f), 0.5f);
    EXPECT_FLOAT_EQ(GameManager::LoadingBarValue(0.99f), 1);
    EXPECT_FLOAT_EQ(GameManager::LoadingBarValue(1), 1);
}

TEST_F(GamePlay, RewardAddsCashAndUpdatesTheLabel) {
    open(0);
    // Stored behind the label's back after the load, so "170" (20 + 150) can appear only if
    // accepting refreshes the label from the store.
    P::CashPref(20);
    gm().VideoRewardPanel();
    EXPECT_TRUE(shown("Canvas/RewardPanel"));
    click("Canvas/RewardPanel/AcceptButton");
    EXPECT_EQ(P::CashPref(), 170);
    EXPECT_EQ(cashLabel(), "170");
    EXPECT_FALSE(shown("Canvas/RewardPanel"));
}

TEST_F(GamePlay, FadeInHoldsTheOverlayForTwoScaledSeconds) {
    openAndPlay(3, 3);
    // The task panel is already closed, so scaled time runs: the overlay is still up after 100
    // frames (about 1.67 s) and gone after 125 (about 2.08 s).
    gm().FadeIn();
    EXPECT_TRUE(shown("Canvas/Fade"));
    world.stepFrames(100, kFrame);
    EXPECT_TRUE(shown("Canvas/Fade"));
    world.stepFrames(25, kFrame);
    EXPECT_FALSE(shown("Canvas/Fade"));
}

}  // namespace
}  // namespace sp

namespace sp {
namespace {

// Character 1 is the girl, so the animation calls must reach her animator, and the placing must
// move her object and body rather than `PlayerRoot`.
TEST_F(GamePlay, PlayerOperationsDriveTheAnimatorAndTheRigidBody) {
    P::CharacterPref(1);
    openAndPlay(3, 3);
    Animator* anim = gm().player->getComponentInChildren<Animator>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->object().parent(), at("PlayerRoot/Girl")) << "the chosen character animates";
    gm().PlayerRun(true);
    EXPECT_TRUE(anim->getBool("Run"));
    gm().Animationfalse("Run");
    EXPECT_FALSE(anim->getBool("Run"));
    gm().LayerWaitSetTrue(0);
    EXPECT_FLOAT_EQ(anim->layerWeight(0), 1);
    gm().LayerWaitSetFalse(0);
    EXPECT_FLOAT_EQ(anim->layerWeight(0), 0);
    gm().playerActive(false);
    EXPECT_FALSE(gm().player->activeSelf());

    SceneObject* girl = at("PlayerRoot/Girl");
    ASSERT_EQ(gm().ActivePlayer.get(), girl);
    Rigidbody* body = girl->getComponent<Rigidbody>();
    const glm::vec3 spot = at("EntranceSpot")->transform().position();
    // Makes sure she starts away from the spot; otherwise the position check after the move would
    // pass without any move.
    ASSERT_GT(glm::distance(girl->transform().position(), spot), 1.0f);
    gm().PlayerPositionAndRotation(at("EntranceSpot"));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_LT(glm::length(girl->transform().position() - spot), 1e-4f);
    // Still held after 30 frames (0.5 s), released by 65 (about 1.08 s). The release comes even
    // though `playerActive(false)` has left `PlayerRoot` switched off.
    world.stepFrames(30, kFrame);
    EXPECT_TRUE(body->isKinematic()) << "the body stays still for a second";
    world.stepFrames(35, kFrame);
    EXPECT_FALSE(body->isKinematic());
}

}  // namespace
}  // namespace sp
