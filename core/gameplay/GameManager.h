#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace sp {

class SceneLoad;

// The controller of the park scene: its panels, the chosen player, the start of the activity
// chain, and the operations that stop, resume, reload or leave play.
class GameManager : public Component {
public:
    static constexpr std::string_view kTypeName = "GameManager";
    static void describe(TypeBuilder<GameManager>& t);

    static Ref<GameManager> Instance;

    Ref<SceneObject> TaskPanel;
    Ref<SceneObject> LevelFailPanel;
    Ref<SceneObject> LevelCompletePanel;
    Ref<SceneObject> PausePanel;
    Ref<SceneObject> loading;
    Ref<SceneObject> skipPanel;
    Ref<SceneObject> controlsPanel;
    Ref<SceneObject> pause_skip;
    Ref<SceneObject> Fade;
    Ref<SceneObject> ObjectivePanel;
    Ref<SceneObject> player;
    std::vector<Ref<SceneObject>> Players;
    Ref<SceneObject> playerRagdoll;
    Ref<SceneObject> Girl;
    Ref<SceneObject> Boy;
    Ref<SceneObject> ActivePlayer;
    Ref<SceneObject> RewardPanel;
    std::vector<std::string> LevelTasks;
    Ref<Button> SkipButton;
    Ref<Button> ActionButton;
    Ref<Button> DoorButton;
    Ref<Slider> LoadingBar;
    Ref<TextLabel> LevelTaskText;
    Ref<TextLabel> GamePlayEarnings;

    // Seconds of scaled time the fade overlay stays up.
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr int kRewardCash = 150;
    // The loading bar is full at this load progress.
    static constexpr float kLoadingBarFull = 0.99f;

    void onCreate() override;
    void onFirstFrame() override;

    // Stopping and resuming play.
    void Pause();
    void Resume();
    void GameOver();
    void SkipOpen();
    void SkipClose();
    void LevelTask();
    void ActivityCompleted(float time);
    // Leaving or reloading the scene.
    void Restart();
    void Menu();
    void Next();
    void LevelSkip();
    // Rewards.
    void VideoRewardPanel();
    void rewardVideo();
    // The player.
    void playerActive(bool status);
    void Animationtrue(std::string anim);
    void Animationfalse(std::string anim);
    void PlayerRun(bool runstate);
    void LayerWaitSetTrue(int index);
    void LayerWaitSetFalse(int index);
    void NullAnimator(Animator* Anim);
    void ChangeAnimator(Animator* Anim);
    void PlayerPositionAndRotation(SceneObject* DummyPosition);
    void PlayerRigidBody();
    void Active_Player();
    void infoshow();
    void infoclose();
    void FadeIn();
    void PlayQuestSound() {}
    void Init();

    // Links to the cutscenes, the dialogue strip and the music (GameManagerLinks.cpp).
    void HideLevelTask();
    void BgSoundPlay(std::shared_ptr<AudioClip> audioclip);
    void BgSoundPlay(std::string audioclip);
    void PlayerControlOff(SceneObject* Camera);
    void PlayerControlON(SceneObject* Camera);
    void CnavasGroupAlphaOff();
    void CnavasGroupAlphaON();

    Routine Fadein();
    Routine showWinPanel(float time);
    Routine loadScene(std::string sceneName);

    // The balance shown in GamePlayEarnings, as a plain decimal number.
    void ShowCash();
    // What the loading bar shows for a load progress: full from 0.99 on.
    static float LoadingBarValue(float progress);

private:
    static void describeLinks(TypeBuilder<GameManager>& t);
    void setPlay(float timeScale, float volume);
    // Back to full volume and, unless a prompt holds play, full speed: leaving pause or the skip
    // question.
    void playOnUnlessHeld();
    void startLoading(const std::string& scene);
    static void show(const Ref<SceneObject>& o, bool on);
    // A level's end panel reads alone: the dialogue strip and a cutscene's bar close under it.
    static void showLevelPanel(const Ref<SceneObject>& panel);
    Animator* playerAnimator() const;
    void setActivePlayerKinematic(bool kinematic);
};

}  // namespace sp
