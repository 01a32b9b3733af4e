#include <gtest/gtest.h>

#include "app/AllTypes.h"
#include "app/FocusPause.h"
#include "core/gameplay/GameManager.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/window/AppLifecycle.h"

namespace sp {
namespace {

// The park loses the window's focus: it pauses behind its pause panel and stays paused when
// the focus comes back, until the player presses Resume.
TEST(FocusPause, LosingFocusPausesTheParkUntilThePlayerResumes) {
    registerAllTypes();
    openSettingsInMemory();
    World world;
    installEngineSystems(world, EngineConfig{});
    AppLifecycle& app = world.addSystem<AppLifecycle>();
    pauseOnFocusLoss(world, app);
    ASSERT_TRUE(sceneManager()->loadSceneNow("GamePlay"));
    world.stepFrames(2, 1.0f / 60.0f);
    world.time().setTimeScale(1);
    world.find("Canvas/TaskPanel")->setActive(false);
    SceneObject* pausePanel = world.find("Canvas/PausePanel");
    ASSERT_FALSE(pausePanel->activeSelf());

    app.setActive(false);
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    app.setActive(true);
    world.stepFrames(5, 1.0f / 60.0f);
    EXPECT_TRUE(pausePanel->activeSelf()) << "coming back does not resume by itself";
    EXPECT_EQ(world.time().timeScale(), 0.0f);

    GameManager::Instance->Resume();
    world.time().setTimeScale(0);  // a panel holding play, as the task panel does
    pausePanel->setActive(false);
    app.setActive(false);
    EXPECT_FALSE(pausePanel->activeSelf()) << "a park already held by a panel is left as it is";
}

TEST(FocusPause, MenusAreLeftAlone) {
    registerAllTypes();
    openSettingsInMemory();
    World world;
    installEngineSystems(world, EngineConfig{});
    AppLifecycle& app = world.addSystem<AppLifecycle>();
    pauseOnFocusLoss(world, app);
    ASSERT_TRUE(sceneManager()->loadSceneNow("MainMenu"));
    world.step(1.0f / 60.0f);
    app.setActive(false);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace sp
