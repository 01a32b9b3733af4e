/*
 * Runs the state of the park scene: stored preferences choose the character and the activity,
 * while panels, time scale and volume are switched together as play stops and resumes. onCreate
 * sets up the player and the balance, and the first frame starts cutscenes, activities and save in
 * that order. A finished activity goes through ActivityCompleted to showWinPanel, which may unlock
 * the next one; Next or LevelSkip then moves the stored activity on and reloads the scene. Several
 * of these panels are also what playStopped reads, so showing one blocks setPlayTimeScale
 * elsewhere.
 */
#include "core/gameplay/GameManager.h"

#include <algorithm>

#include "core/activity/ActivityManager.h"
#include "core/cutscenes/TimelineManager.h"
#include "core/gameplay/PlayTime.h"
#include "core/progress/PlayerPrefsManager.h"
#include "core/progress/SaveManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"

namespace sp {

namespace {
using Prefs = PlayerPrefsManager;
// Activities are numbered from 0, so 9 is the tenth and has no successor.
constexpr int kLastActivity = 9;
// The highest activity that can still step on by one; 8 leads to 9.
constexpr int kLastBeforeEnd = 8;
}  // namespace

Ref<GameManager> GameManager::Instance;

void GameManager::describe(TypeBuilder<GameManager>& t) {
    t.field("TaskPanel", &GameManager::TaskPanel);
    t.field("LevelFailPanel", &GameManager::LevelFailPanel);
    t.field("LevelCompletePanel", &GameManager::LevelCompletePanel);
    t.field("PausePanel", &GameManager::PausePanel);
    t.field("loading", &GameManager::loading);
    t.field("skipPanel", &GameManager::skipPanel);
    t.field("controlsPanel", &GameManager::controlsPanel);
    t.field("pause_skip", &GameManager::pause_skip);
    t.field("Fade", &GameManager::Fade);
    t.field("ObjectivePanel", &GameManager::ObjectivePanel);
    t.field("player", &GameManager::player);
    t.field("Players", &GameManager::Players);
    t.field("playerRagdoll", &GameManager::playerRagdoll);
    t.field("Girl", &GameManager::Girl);
    t.field("Boy", &GameManager::Boy);
    t.field("ActivePlayer", &GameManager::ActivePlayer);
    t.field("RewardPanel", &GameManager::RewardPanel);
    t.field("LevelTasks", &GameManager::LevelTasks);
    t.field("SkipButton", &GameManager::SkipButton);
    t.field("ActionButton", &GameManager::ActionButton);
    t.field("DoorButton", &GameManager::DoorButton);
    t.field("LoadingBar", &GameManager::LoadingBar);
    t.field("LevelTaskText", &GameManager::LevelTaskText);
    t.field("GamePlayEarnings", &GameManager::GamePlayEarnings);

    t.op("Pause", &GameManager::Pause);
    t.op("Resume", &GameManager::Resume);
    t.op("GameOver", &GameManager::GameOver);
    t.op("SkipOpen", &GameManager::SkipOpen);
    t.op("SkipClose", &GameManager::SkipClose);
    t.op("LevelTask", &GameManager::LevelTask);
    t.op<float>("ActivityCompleted", &GameManager::ActivityCompleted);
    t.op("Restart", &GameManager::Restart);
    t.op("Menu", &GameManager::Menu);
    t.op("Next", &GameManager::Next);
    t.op("LevelSkip", &GameManager::LevelSkip);
    t.op("VideoRewardPanel", &GameManager::VideoRewardPanel);
    t.op("rewardVideo", &GameManager::rewardVideo);
    t.op<bool>("playerActive", &GameManager::playerActive);
    t.op<std::string>("Animationtrue", &GameManager::Animationtrue);
    t.op<std::string>("Animationfalse", &GameManager::Animationfalse);
    t.op<bool>("PlayerRun", &GameManager::PlayerRun);
    t.op<int>("LayerWaitSetTrue", &GameManager::LayerWaitSetTrue);
    t.op<int>("LayerWaitSetFalse", &GameManager::LayerWaitSetFalse);
    t.op<Animator*>("NullAnimator", &GameManager::NullAnimator);
    t.op<Animator*>("ChangeAnimator", &GameManager::ChangeAnimator);
    t.op<SceneObject*>("PlayerPositionAndRotation", &GameManager::PlayerPositionAndRotation);
    t.op("PlayerRigidBody", &GameManager::PlayerRigidBody);
    t.op("Active_Player", &GameManager::Active_Player);
    t.op("infoshow", &GameManager::infoshow);
    t.op("infoclose", &GameManager::infoclose);
    t.op("FadeIn", &GameManager::FadeIn);
    t.op("PlayQuestSound", &GameManager::PlayQuestSound);
    t.op("Init", &GameManager::Init);
    // FadeIn starts this routine by its name alone, so the two strings must match.
    t.routine("Fadein", &GameManager::Fadein);
    describeLinks(t);
}

// An unassigned reference is skipped, so a scene may leave out a panel without its callers having
// to check.
void GameManager::show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}

// Sets the time scale without asking playHeld, unlike playOnUnlessHeld; it serves the operations
// that leave or reload the scene.
void GameManager::setPlay(float timeScale, float volume) {
    audio().setVolume(volume);
    world().time().setTimeScale(timeScale);
}

// The volume comes back in either case; only the time scale waits for the holders to let go.
void GameManager::playOnUnlessHeld() {
    audio().setVolume(1);
    // A prompt still holding play (the climb offer) keeps it still, rather than a frame of play
    // slipping out before the prompt holds it again.
    if (!playHeld(world())) world().time().setTimeScale(1);
}

void GameManager::onCreate() {
    Instance = this;
    Active_Player();
    // The stored balance is what the player earned; the park shows it rather than resetting
    // it, so completed activities and coins are never lost on a reload.
    ShowCash();
    // Replaces whatever player the scene assigned, unless the list is empty.
    if (!Players.empty()) player = Players.front();
    if (Prefs::ActivityPref() == kLastActivity)
        if (Button* skip = SkipButton.get()) skip->object().setActive(false);
}

void GameManager::onFirstFrame() { Init(); }

// Each manager is optional and skipped when absent. It is registered as an operation too, so it
// can run again after the first frame.
void GameManager::Init() {
    // Play mode first, so the activity that starts next finds the player and controls on.
    if (TimelineManager* cutscenes = TimelineManager::Instance()) cutscenes->Init();
    if (ActivityManager* activities = ActivityManager::Instance()) activities->Init();
    if (SaveManager* save = SaveManager::Instance()) save->Init();
}

// The label does not follow the stored balance by itself: whoever changes CashPref calls this
// afterwards, as rewardVideo and the coins do.
void GameManager::ShowCash() {
    if (TextLabel* label = GamePlayEarnings.get()) label->text = std::to_string(Prefs::CashPref());
}

// Stored character 0 is Boy and 1 is Girl; with any other value ActivePlayer stays as the scene
// set it. The character not chosen is not switched off here.
void GameManager::Active_Player() {
    const int character = Prefs::CharacterPref();
    if (character == 0) ActivePlayer = Boy;
    if (character == 1) ActivePlayer = Girl;
    show(ActivePlayer, true);
}

// While PausePanel is up, playStopped is true, so a ride or overlay going through setPlayTimeScale
// cannot undo the zero set here.
void GameManager::Pause() {
    audio().setVolume(0.5f);
    world().time().setTimeScale(0);
    show(PausePanel, true);
    show(controlsPanel, false);
    show(pause_skip, false);
}

void GameManager::Resume() {
    show(controlsPanel, true);
    show(pause_skip, true);
    show(PausePanel, false);
    playOnUnlessHeld();
}

void GameManager::GameOver() {
    audio().setVolume(0.5f);
    // Also snaps the dialogue strip shut, since a closing animation could not play on once the
    // time scale is 0.
    showLevelPanel(LevelFailPanel);
    show(controlsPanel, false);
    show(pause_skip, false);
    world().time().setTimeScale(0);
}

// Unless a prompt holds play, time is slowed to a thousandth rather than stopped: a real minute
// passes as 0.06 s of play.
void GameManager::SkipOpen() {
    show(skipPanel, true);
    show(controlsPanel, false);
    // Under a prompt that holds play the question must not set it creeping on.
    if (!playHeld(world())) world().time().setTimeScale(0.001f);
    audio().setVolume(0.5f);
}

void GameManager::SkipClose() {
    show(controlsPanel, true);
    show(pause_skip, true);
    show(skipPanel, false);
    playOnUnlessHeld();
}

// The panel goes up and time stops before the level is checked, so an activity without a text
// still shows the panel, with the label unchanged. HideLevelTask is the way back.
void GameManager::LevelTask() {
    show(TaskPanel, true);
    world().time().setTimeScale(0);
    const int level = Prefs::ActivityPref();
    // The negative test must come before the cast to size_t below, which would turn -1 into a huge
    // index.
    if (level < 0 || level >= static_cast<int>(LevelTasks.size())) return;
    if (TextLabel* text = LevelTaskText.get()) text->text = LevelTasks[std::size_t(level)];
}

// The controls go at once, while the win panel follows after `time` seconds, leaving the end of
// the activity to play out.
void GameManager::ActivityCompleted(float time) {
    show(controlsPanel, false);
    show(pause_skip, false);
    startRoutine("showWinPanel", showWinPanel(time));
}

Routine GameManager::showWinPanel(float time) {
    // This wait runs on scaled time, so it has to finish before the next line stops the clock.
    co_await wait(time);
    world().time().setTimeScale(0);
    showLevelPanel(LevelCompletePanel);
    const int current = Prefs::ActivityPref();
    // Only finishing the newest unlocked activity unlocks another: with 3 unlocked, finishing 3
    // gives 4, while replaying 2 changes nothing. At 9 there is nothing left to unlock.
    // ActivityPref itself is moved later, by Next.
    if (current == Prefs::UnlockedActivityPref() && current <= kLastBeforeEnd)
        Prefs::UnlockedActivityPref(current + 1);
}

// ActivityPref is untouched, so the same activity comes up again.
void GameManager::Restart() {
    setPlay(1, 1);
    startLoading("GamePlay");
}

void GameManager::Menu() {
    show(loading, true);
    setPlay(1, 1);
    startLoading("MainMenu");
}

// Steps to the following activity, 8 to 9 at most. From 9, with everything unlocked, a random draw
// picks the activity instead of going past the end.
void GameManager::Next() {
    show(controlsPanel, true);
    setPlay(1, 1);
    const int current = Prefs::ActivityPref();
    const int unlocked = Prefs::UnlockedActivityPref();
    if (current <= kLastBeforeEnd) {
        Prefs::ActivityPref(current + 1);
    } else if (current == kLastActivity && unlocked == kLastActivity) {
        Prefs::ActivityPref(Random::shared().range(0, kLastBeforeEnd + 1));
    } else {
        // On the last activity while it is not yet unlocked: nothing is stored and no scene is
        // loaded.
        return;
    }
    startLoading("GamePlay");
}

// Moves on without the activity being finished, so it must raise the unlocked mark itself: 5 with
// 5 unlocked becomes 6 with 6 unlocked. Once 9 is unlocked only the current activity moves. Unlike
// Next, the scene is reloaded whichever case applies, even when neither value changed.
void GameManager::LevelSkip() {
    setPlay(1, 1);
    const int current = Prefs::ActivityPref();
    const int unlocked = Prefs::UnlockedActivityPref();
    if (current <= kLastBeforeEnd && unlocked <= kLastBeforeEnd) {
        Prefs::UnlockedActivityPref(unlocked + 1);
        Prefs::ActivityPref(current + 1);
    } else if (current <= kLastBeforeEnd && unlocked == kLastActivity) {
        Prefs::ActivityPref(current + 1);
    } else if (current == kLastActivity && unlocked == kLastActivity) {
        Prefs::ActivityPref(Random::shared().range(0, kLastBeforeEnd + 1));
    }
    startLoading("GamePlay");
}

void GameManager::startLoading(const std::string& scene) {
    startRoutine("loadScene", loadScene(scene));
}

// The name is taken by value because the routine outlives the call that started it.
Routine GameManager::loadScene(std::string sceneName) {
    show(loading, true);
    SceneManager* scenes = sceneManager();
    if (!scenes) co_return;
    // Shared ownership keeps the load alive across the frames this routine sleeps through.
    std::shared_ptr<const SceneLoad> load = scenes->loadSceneAsync(sceneName);
    // A failed load ends the loop as well; testing isDone alone would poll it forever.
    while (load && !load->isDone() && !load->failed()) {
        if (Slider* bar = LoadingBar.get()) bar->setValue(LoadingBarValue(load->progress()));
        co_await nextFrame();
    }
}

// Progress 0.495 shows as 0.5 and 0.99 as full; 1.0 would come to about 1.01 and is clamped to 1.
float GameManager::LoadingBarValue(float progress) { return clamp01(progress / kLoadingBarFull); }

void GameManager::VideoRewardPanel() { show(RewardPanel, true); }

void GameManager::rewardVideo() {
    // Stored before ShowCash, which reads the balance back: 200 becomes 350 and the label shows
    // 350.
    Prefs::CashPref(Prefs::CashPref() + kRewardCash);
    ShowCash();
    show(RewardPanel, false);
}

// Acts on `player`, the object that may hold several characters, not on ActivePlayer, the chosen
// character.
void GameManager::playerActive(bool status) { show(player, status); }

// Looked up afresh on each call, so it follows a change of character. Null without a player or an
// animator, and callers then do nothing.
Animator* GameManager::playerAnimator() const {
    // The player object may hold several characters; the one switched on is the one animated.
    SceneObject* p = player.get();
    return p ? p->getComponentInChildren<Animator>() : nullptr;
}

void GameManager::Animationtrue(std::string anim) {
    if (Animator* a = playerAnimator()) a->setBool(anim, true);
}
void GameManager::Animationfalse(std::string anim) {
    if (Animator* a = playerAnimator()) a->setBool(anim, false);
}
void GameManager::PlayerRun(bool runstate) {
    if (Animator* a = playerAnimator()) a->setBool("Run", runstate);
}
void GameManager::LayerWaitSetTrue(int index) {
    if (Animator* a = playerAnimator()) a->setLayerWeight(index, 1);
}
void GameManager::LayerWaitSetFalse(int index) {
    if (Animator* a = playerAnimator()) a->setLayerWeight(index, 0);
}
void GameManager::NullAnimator(Animator* Anim) { ChangeAnimator(Anim); }
// Anim only lends its controller; the player keeps its own animator. A null Anim leaves the
// current controller in place.
void GameManager::ChangeAnimator(Animator* Anim) {
    Animator* a = playerAnimator();
    if (a && Anim) a->setController(Anim->controller);
}

void GameManager::setActivePlayerKinematic(bool kinematic) {
    if (SceneObject* p = ActivePlayer.get())
        if (Rigidbody* body = p->getComponent<Rigidbody>()) body->setKinematic(kinematic);
}

void GameManager::PlayerPositionAndRotation(SceneObject* DummyPosition) {
    SceneObject* p = ActivePlayer.get();
    if (!p || !DummyPosition) return;
    // Kinematic first, so that forces and gravity do not move the body while it is being placed.
    setActivePlayerKinematic(true);
    p->transform().setPositionAndRotation(DummyPosition->transform().position(),
                                          DummyPosition->transform().rotation());
    // Hands the body back to physics after a second. It is called by name, so a rename in describe
    // has to be made here too.
    invoke("PlayerRigidBody", 1.0f);
}

// Applies to whoever is ActivePlayer when the second is up.
void GameManager::PlayerRigidBody() { setActivePlayerKinematic(false); }

void GameManager::infoshow() {
    if (SceneObject* panel = ObjectivePanel.get())
        if (Animator* a = panel->getComponent<Animator>()) a->setBool("Open", true);
}

void GameManager::infoclose() {
    if (SceneObject* panel = ObjectivePanel.get())
        if (Animator* a = panel->getComponent<Animator>()) a->setBool("Open", false);
}

void GameManager::FadeIn() { startRoutine("Fadein"); }

// The two seconds are scaled time, so the overlay stays up for as long as play is stopped.
Routine GameManager::Fadein() {
    show(Fade, true);
    co_await wait(kFadeSeconds);
    show(Fade, false);
}

}  // namespace sp
