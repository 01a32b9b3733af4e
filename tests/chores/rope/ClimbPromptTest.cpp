#include <gtest/gtest.h>

#include "chores/ChoresTypes.h"
#include "chores/rope/ClimbPrompt.h"
#include "core/gameplay/GameManager.h"
#include "effects/EffectsTypes.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {

namespace {

// The end of a fight: the level completes six seconds of play after the fight panel goes,
// and the climb is offered two seconds after it. A bite's blood overlay is still fading.
const char* const kEnd = R"(scene: End
objects:
  - name: GameManager
    components:
      - type: GameManager
        fields:
          LevelCompletePanel: Canvas/LevelCompletePanel
          PausePanel: Canvas/PausePanel
          skipPanel: Canvas/skipPanel
          controlsPanel: Canvas/controlsPanel
  - name: Canvas
    components: [{type: Canvas}, {type: RectTransform}]
    children:
      - {name: LevelCompletePanel, active: false}
      - {name: PausePanel, active: false}
      - {name: skipPanel, active: false}
      - {name: controlsPanel}
      - name: Blood
        active: false
        components: [{type: RectTransform}, {type: Image}, {type: CanvasGroup}, {type: BloodImage}]
      - name: FightLayer
        components:
          - {type: ClimbPrompt, fields: {watch: Canvas/FightLayer/FightPanel, panel: Canvas/FightLayer/Prompt, delay: 2}}
        children:
          - {name: FightPanel}
          - {name: Prompt, active: false}
)";

class ClimbPromptTest : public SceneText {
protected:
    ClimbPromptTest() {
        registerEffectsTypes();
        registerWorldTypes();
        registerChoresTypes();
        load(kEnd);
        frames(1);
    }
    ClimbPrompt& prompt() { return *get<ClimbPrompt>("Canvas/FightLayer"); }
    GameManager& gm() { return *get<GameManager>("GameManager"); }
    bool shown(const char* what) { return at(std::string("Canvas/") + what)->activeSelf(); }
    float timeScale() { return world.time().timeScale(); }
    // The shark's death as far as this concerns: the completion counted down, the fight gone.
    void fightWon() {
        gm().ActivityCompleted(6);
        at("Canvas/FightLayer/FightPanel")->setActive(false);
    }
};

TEST_F(ClimbPromptTest, TheCompletionWaitsUnderThePromptAndComesAfterTheClimb) {
    fightWon();
    seconds(1.9f);
    EXPECT_FALSE(shown("FightLayer/Prompt"));
    EXPECT_EQ(timeScale(), 1);
    seconds(0.2f);
    ASSERT_TRUE(shown("FightLayer/Prompt"));
    EXPECT_EQ(timeScale(), 0);

    const double held = world.time().time();
    world.stepFrames(600, 1.0f / 60);  // ten seconds of the player thinking it over
    EXPECT_EQ(world.time().time(), held);
    EXPECT_FALSE(shown("LevelCompletePanel"));

    prompt().Climb();
    EXPECT_FALSE(shown("FightLayer/Prompt"));
    EXPECT_EQ(timeScale(), 1);
    // Six seconds of play in all: two before the prompt, four after the climb.
    seconds(3.85f);
    EXPECT_FALSE(shown("LevelCompletePanel"));
    seconds(0.2f);
    EXPECT_TRUE(shown("LevelCompletePanel"));

    prompt().Climb();  // a second press changes nothing
    EXPECT_EQ(timeScale(), 0);
}

TEST_F(ClimbPromptTest, NothingUnderThePromptSetsPlayGoingAgain) {
    fightWon();
    seconds(2.1f);
    ASSERT_TRUE(shown("FightLayer/Prompt"));
    // The last bite's overlay keeps play at full speed while it fades, as far as it can.
    at("Canvas/Blood")->setActive(true);
    frames(20);
    EXPECT_EQ(timeScale(), 0);
    // The pause and the skip question opened and closed again: not one frame of play slips
    // out between the panel going and the prompt's next look at the clock.
    struct Panel {
        const char* name;
        void (GameManager::*open)();
        void (GameManager::*close)();
    };
    for (const Panel& p : {Panel{"pause", &GameManager::Pause, &GameManager::Resume},
                           Panel{"skip", &GameManager::SkipOpen, &GameManager::SkipClose}}) {
        SCOPED_TRACE(p.name);
        const double before = world.time().time();
        (gm().*p.open)();
        frames(3);
        (gm().*p.close)();
        EXPECT_EQ(timeScale(), 0);
        frames(3);
        EXPECT_EQ(world.time().time(), before);
        EXPECT_EQ(timeScale(), 0);
    }
    EXPECT_FALSE(shown("LevelCompletePanel"));
    prompt().Climb();
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(ClimbPromptTest, NoPromptWhileTheFightGoesOnAndNoClimbBeforeItIsOffered) {
    seconds(5);
    EXPECT_FALSE(shown("FightLayer/Prompt"));
    prompt().Climb();
    EXPECT_FALSE(prompt().climbed);
    fightWon();
    seconds(2.1f);
    EXPECT_TRUE(shown("FightLayer/Prompt"));
}

TEST_F(ClimbPromptTest, LeavingWhileThePromptHoldsLetsPlayRun) {
    fightWon();
    seconds(2.1f);
    ASSERT_EQ(timeScale(), 0);
    at("Canvas/FightLayer")->setActive(false);
    EXPECT_EQ(timeScale(), 1);
}

}  // namespace
}  // namespace sp::test
