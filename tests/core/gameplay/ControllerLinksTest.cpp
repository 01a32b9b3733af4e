#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/activity/Activity.h"
#include "core/activity/ActivityManager.h"
#include "core/cutscenes/TimelineEvents.h"
#include "core/cutscenes/TimelineManager.h"
#include "core/dialogue/DialogueManager.h"
#include "core/progress/SaveManager.h"
#include "core/sound/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/Synth.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/core/ParkFixture.h"

namespace sp::test {
namespace {

using P = PlayerPrefsManager;

// The controller beside the cutscene manager (one fade group, one hidden object) and the
// dialogue strip.
class ControllerLinks : public ParkFixture {
protected:
    TimelineManager* cutscenes = nullptr;
    CanvasGroup* fade = nullptr;
    CanvasGroup* controls = nullptr;
    SceneObject* hud = nullptr;
    Text* strip = nullptr;

    // The cutscene manager gets one fade group and one object to hide, enough to see a mode change
    // from outside. The services are attached once their references are set.
    ControllerLinks() {
        SceneObject* root = world.createDetached("Services");
        cutscenes = root->addComponent<TimelineManager>();
        fade = world.createObject("Fade", root)->addComponent<CanvasGroup>();
        hud = world.createObject("Joystick", root);
        cutscenes->Fade = {fade};
        cutscenes->CutscenesHideObjects = {hud};
        auto* dialogue = world.createObject("Dialogue", root)->addComponent<DialogueManager>();
        strip = world.createObject("Strip", root)->addComponent<Text>();
        dialogue->Dialogue = strip;
        world.attach(*root);
        // A second group, on the controller's own panel, lets a test tell the controls apart from
        // the cutscene manager's fade.
        controls = gm->controlsPanel->addComponent<CanvasGroup>();
        gm->LevelTasks = {"Ride the slide!", "Buy a ticket!", "Ride the horse!"};
    }
};

TEST_F(ControllerLinks, HidingTheTaskResumesPlayAndLeavesTheTaskOnTheStripUntyped) {
    // The stored index picks the task, counted from 0, so 1 gives "Buy a ticket!".
    P::ActivityPref(1);
    gm->LevelTask();
    ASSERT_TRUE(gm->TaskPanel->activeSelf());
    frames(1);
    ASSERT_EQ(world.time().timeScale(), 0.0f);
    gm->HideLevelTask();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(gm->TaskPanel->activeSelf());
    // Checked before any frame runs: typed text would show just its first letter here. The 30
    // frames that follow prove that no typing starts later and overwrites it.
    EXPECT_EQ(strip->text, "Buy a ticket!") << "the whole text at once";
    frames(30);
    EXPECT_EQ(strip->text, "Buy a ticket!");
}

// A skipped cutscene can leave its last line half typed when the task shows; the task's text
// must not get the rest of that line appended to it.
TEST_F(ControllerLinks, HidingTheTaskEndsALineStillBeingTyped) {
    DialogueManager::Instance->LoadDialogue("Dad: Have fun! We'll wait for you by the gate.");
    frames(3);
    P::ActivityPref(0);
    gm->LevelTask();
    frames(2);
    gm->HideLevelTask();
    frames(120);
    EXPECT_EQ(strip->text, "Ride the slide!");
}

TEST_F(ControllerLinks, HandingControlToACameraAndBackEndsInPlayWhateverTheCameraWas) {
    // The camera's earlier state isn't remembered. In both passes it is on while it has control
    // and off after the hand-back, even if it was on at the beginning.
    for (bool cameraWasOn : {false, true}) {
        SCOPED_TRACE(cameraWasOn);
        SceneObject* camera = world.createObject("ActivityCamera");
        camera->setActive(cameraWasOn);
        gm->PlayerControlOff(camera);
        EXPECT_EQ(fade->alpha, 0.0f);
        // Checked along with the alpha because a group that can't be seen could still take the
        // presses meant for what lies under it.
        EXPECT_FALSE(fade->blocksRaycasts);
        EXPECT_FALSE(hud->activeSelf());
        EXPECT_TRUE(camera->activeSelf());
        // The call sets fixed states rather than toggling them, so a repeat changes nothing and a
        // single hand-back is enough afterwards.
        gm->PlayerControlOff(camera);  // twice is the same as once
        EXPECT_FALSE(hud->activeSelf());
        gm->PlayerControlON(camera);
        EXPECT_EQ(fade->alpha, 1.0f);
        EXPECT_TRUE(fade->blocksRaycasts);
        EXPECT_TRUE(hud->activeSelf());
        EXPECT_FALSE(camera->activeSelf());
    }
}

// The two groups belong to different objects, the controller's panel and the cutscene manager's
// list, yet one call must reach both. The hide and show pair restores full alpha and the blocking
// of presses.
TEST_F(ControllerLinks, ControlsAndTheFirstFadeHideAndShowTogether) {
    gm->CnavasGroupAlphaOff();
    for (CanvasGroup* g : {controls, fade}) {
        EXPECT_EQ(g->alpha, 0.0f);
        EXPECT_FALSE(g->blocksRaycasts);
    }
    gm->CnavasGroupAlphaON();
    for (CanvasGroup* g : {controls, fade}) {
        EXPECT_EQ(g->alpha, 1.0f);
        EXPECT_TRUE(g->blocksRaycasts);
    }
}

// A level can end while a cutscene stands frozen under its panel (the lagoon's climb): the
// cutscene's bar, whose skip would do nothing under a stopped game, goes with the panel's
// opening, not before it, and the rest of the cutscene's picture is left as it is.
TEST_F(ControllerLinks, ALevelsEndPanelTakesDownACutscenesBarAsItOpens) {
    SceneObject* bar = world.createObject("CutsceneBar");
    cutscenes->CutscenesShowObject = {bar};
    gm->LevelCompletePanel = world.createObject("LevelCompletePanel");
    gm->LevelCompletePanel->setActive(false);
    frames(1);  // the controller's first frame puts the scene in play
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"failed", [&] { gm->GameOver(); }}, {"complete", [&] {
                                                  gm->ActivityCompleted(0.5f);
                                                  seconds(0.3f);
                                                  EXPECT_TRUE(bar->activeSelf())
                                                      << "the cutscene plays on until the panel";
                                                  seconds(0.3f);
                                                  EXPECT_TRUE(gm->LevelCompletePanel->activeSelf());
                                              }}};
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        world.time().setTimeScale(1);
        cutscenes->isTimeLine(true);
        ASSERT_TRUE(bar->activeSelf());
        end();
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_FALSE(hud->activeSelf()) << "the controls stay away under the panel";
    }
}

TEST_F(ControllerLinks, BackgroundSoundGoesToTheMusicPlayer) {
    // The audio types are registered and the system is in the world before a source is created and
    // attached.
    registerAudioTypes();
    world.addSystem<AudioSystem>(&world);
    SceneObject* o = world.createDetached("Music");
    auto* channel = o->addComponent<AudioSource>();
    o->addComponent<SoundManager>()->audioSource = channel;
    world.attach(*o);
    auto loop = synth::tone(220, 3);
    // Background sound can be given as a clip or as a name. The clip form must put this very
    // object on the channel and start it; the name form is looked up first.
    gm->BgSoundPlay(loop);
    EXPECT_EQ(channel->clip(), loop);
    EXPECT_TRUE(channel->isPlaying());
    gm->BgSoundPlay(std::string("chime"));
    EXPECT_EQ(channel->clip()->name, "chime");
    gm->BgSoundPlay(std::string("no such sound"));
    EXPECT_EQ(channel->clip()->name, "chime") << "an unknown name changes nothing";
    const auto& lines = log().lines();
    // Matches only the beginning of the message, since what follows the colon is the reason and
    // isn't part of what is checked.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.level == LogLevel::Error && l.text.starts_with("no sound \"no such sound\": ");
    }));
}

// The first frame: the cutscene manager puts the scene into play mode before the activity
// manager switches the current activity on, and the player is back before that activity runs.
TEST(ControllerStartUp, PlayModeComesBeforeTheActivityChain) {
    // Both pings go to one journal, so their order there is the order in which the two managers
    // acted.
    Journal j;
    World world;
    openSettingsInMemory();
    P::ActivityPref(0);
    SceneObject* root = world.createDetached("GamePlay");
    Probe* probe = addProbe(*world.createObject("Probe", root), j, "probe");
    auto* gm = world.createObject("GameManager", root)->addComponent<GameManager>();
    gm->player = world.createObject("Player", root);
    gm->player->setActive(false);  // as a cutscene left it
    auto* cutscenes = world.createObject("Cutscenes", root)->addComponent<TimelineManager>();
    SceneObject* controls = world.createObject("Controls", root);
    controls->setActive(false);
    // The controls start off and report 1 when switched on, which here is the work of the cutscene
    // manager entering play mode.
    controls->addComponent<TimelineEvents>()->OnTimelineStart.add(*probe, "Ping", Arg::ofInt(1));
    cutscenes->CutscenesHideObjects = {controls};
    SceneObject* activities = world.createObject("Activities", root);
    SceneObject* first = world.createObject("Activity0", activities);
    // The activity comes before the events component on the same object. The journal is compared
    // exactly, so a ping sent while the object is first attached and switches itself off would
    // fail the test.
    first->addComponent<Activity>();
    first->addComponent<TimelineEvents>()->OnTimelineStart.add(*probe, "Ping", Arg::ofInt(2));
    world.createObject("SaveManager", root)->addComponent<SaveManager>();
    world.createObject("ActivityManager", root)->addComponent<ActivityManager>()->Activities =
        activities;
    world.attach(*root);
    // One step must cover the start of both managers; nothing in this test calls Init() by hand.
    world.step(0.02f);
    EXPECT_EQ(j.only("Ping"), (std::vector<std::string>{"probe.Ping(int 1)", "probe.Ping(int 2)"}));
    EXPECT_TRUE(gm->player->activeSelf());
}

}  // namespace
}  // namespace sp::test
