/*
 * Checks when play may run: setPlayTimeScale() changes the world's time scale only while no
 * stopping panel is seen and no component holds play. Panels are found through the controller, and
 * holds belong to the component passed to holdPlay(). The two are independent, so letting go of a
 * hold does not restart play under an open panel.
 */
#include "core/gameplay/PlayTime.h"

#include <gtest/gtest.h>

#include "tests/core/ParkFixture.h"
#include "tests/support/Probe.h"

namespace sp::test {
namespace {

// The controller with every panel that stops play.
class PlayTime : public ParkFixture {
protected:
    PlayTime() {
        SceneObject* canvas = world.find("Park/Canvas");
        for (auto [name, field] : panels()) {
            SceneObject* panel = canvas->find(name);
            if (!panel) {
                // The base fixture makes only TaskPanel and LevelFailPanel of these five; the
                // others are created here, hidden, so that play starts out running.
                panel = world.createObject(name, canvas);
                panel->setActive(false);
            }
            gm->*field = panel;
        }
    }
    // Pairs each panel's name with a pointer to its controller field, so the constructor and the
    // panel test work through the same list.
    static std::vector<std::pair<const char*, Ref<SceneObject> GameManager::*>> panels() {
        return {{"PausePanel", &GameManager::PausePanel},
                {"skipPanel", &GameManager::skipPanel},
                {"TaskPanel", &GameManager::TaskPanel},
                {"LevelFailPanel", &GameManager::LevelFailPanel},
                {"LevelCompletePanel", &GameManager::LevelCompletePanel}};
    }
};

TEST_F(PlayTime, EveryStoppedPanelHoldsTheTimeScaleAndPlayRunsAgainOnceItCloses) {
    EXPECT_FALSE(playStopped());
    world.time().setTimeScale(0.5f);
    EXPECT_TRUE(setPlayTimeScale(world, 1));
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
    for (auto [name, field] : panels()) {
        SCOPED_TRACE(name);
        // A value that is neither 0 nor 1 shows that a refused call leaves the scale untouched,
        // neither applying the request nor forcing a stop.
        world.time().setTimeScale(0.001f);
        (gm->*field)->setActive(true);
        EXPECT_TRUE(playStopped());
        EXPECT_FALSE(setPlayTimeScale(world, 1));
        EXPECT_FLOAT_EQ(world.time().timeScale(), 0.001f);
        (gm->*field)->setActive(false);
        EXPECT_TRUE(setPlayTimeScale(world, 1));
        EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
    }
}

TEST_F(PlayTime, AHoldKeepsPlayStillUntilItsHolderLetsGoAndThePanelsStillHaveTheirSay) {
    SceneObject* prompt = world.createObject("Prompt");
    // The probes serve only as two distinct components, one to own the hold and one that owns
    // nothing.
    Component& holder = *prompt->addComponent<Probe>();
    Component& other = *world.createObject("Other")->addComponent<Probe>();
    holdPlay(world, holder);
    EXPECT_TRUE(playHeld(world));
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_FALSE(setPlayTimeScale(world, 0.5f));
    EXPECT_EQ(world.time().timeScale(), 0);

    releasePlay(world, other);  // holds nothing: changes nothing
    EXPECT_EQ(world.time().timeScale(), 0);
    gm->PausePanel->setActive(true);
    releasePlay(world, holder);
    EXPECT_FALSE(playHeld(world));
    EXPECT_EQ(world.time().timeScale(), 0) << "the pause panel is still up";
    gm->PausePanel->setActive(false);
    EXPECT_TRUE(setPlayTimeScale(world, 1));

    holdPlay(world, holder);
    world.destroy(*prompt);
    // The hold is looked at again after a frame has passed since the destroy; nobody calls
    // releasePlay() for it.
    frames(1);
    EXPECT_FALSE(playHeld(world)) << "a holder that is gone holds nothing";
}

TEST_F(PlayTime, APanelThatIsShownButNotSeenDoesNotStopPlay) {
    gm->PausePanel->setActive(true);
    // The panel's own active flag stays set; only its parent goes off, so that flag alone cannot
    // decide whether play is stopped.
    gm->PausePanel->parent()->setActive(false);
    EXPECT_FALSE(playStopped()) << "a hidden canvas shows no panel";
    GameManager::Instance.reset();
    EXPECT_FALSE(playStopped()) << "no controller, no stopped state";
}

}  // namespace
}  // namespace sp::test
