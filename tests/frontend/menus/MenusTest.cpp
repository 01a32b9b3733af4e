/*
 * Drives the level selection, the main menu and the menu buttons as a player would, and checks the
 * stored choice, the panel shown and the scene that opens. The level tests build their scene on
 * demand instead of in SetUp, so that each can store the unlocked activity first. Delays are
 * measured against the world's clock, and "Here" is the name of the scene a test begins in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/progress/PlayerPrefsManager.h"
#include "frontend/menus/LevelSelection.h"
#include "frontend/menus/MainMenu.h"
#include "frontend/menus/MenuButton.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/window/Application.h"
#include "tests/frontend/FrontendFixture.h"

namespace sp::test {
namespace {

using P = PlayerPrefsManager;

// The level selection as its scene lays it out: ten locked buttons, each with its lock icon
// as first child, a play button that starts locked, and the loading panel.
class Levels : public FrontendFixture {
protected:
    LevelSelection* selection = nullptr;
    SceneObject* list = nullptr;
    SceneObject* loading = nullptr;
    Button* play = nullptr;
    double shownAt = -1;

    // Call this after storing the progress a test needs. The buttons and their locks exist before
    // the LevelSelection is made, its fields are filled before the next frame, and that one frame
    // lets it set up the buttons.
    void build() {
        list = make("Levels");
        for (int i = 0; i < 10; ++i) {
            Button* b = make<Button>("Level" + std::to_string(i), list);
            // A button starts locked, so one that is found open was opened by the selection.
            b->interactable = false;
            make<Image>("Lock", &b->object());
        }
        loading = watched("Loading", shownAt);
        play = make<Button>("Play");
        play->interactable = false;
        selection = make<LevelSelection>("LevelSelection");
        selection->levels = list;
        selection->Loading = loading;
        selection->Play = play;
        selection->LoadingBar = make<Slider>("Bar", loading);
        frames(1);
    }
    // Returns the button's state and checks on the way that its lock icon shows the opposite. The
    // icon is read as child 0, so it has to stay the first child that build() adds.
    bool unlocked(int i) {
        SceneObject* b = list->child(std::size_t(i));
        const bool open = b->getComponent<Button>()->interactable;
        EXPECT_EQ(open, !b->child(0)->getComponent<Image>()->enabled()) << "lock icon of " << i;
        return open;
    }
};

TEST_F(Levels, ButtonsUpToTheUnlockedActivityOpenAndAValueBeyondStopsAtTheLast) {
    struct Case {
        // lastOpen is the highest index expected to be open, so a stored 4 opens the five buttons
        // 0 to 4, and -1 means that all stay locked.
        int stored, lastOpen;
    };
    // 25: an old or damaged store; the loop stops at the tenth button.
    const Case cases[] = {{0, 0}, {4, 4}, {9, 9}, {25, 9}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        P::UnlockedActivityPref(c.stored);
        build();
        for (int i = 0; i < 10; ++i) EXPECT_EQ(unlocked(i), i <= c.lastOpen) << i;
        // The next case builds a list of its own, so this one goes first.
        world->destroyImmediate(*list);
    }
}

TEST_F(Levels, ChoosingStoresAtOnceAndBackKeepsTheChoice) {
    build();
    EXPECT_FALSE(play->interactable);
    // The call goes by name with an int argument, so it also covers that PlayLevel can be reached
    // that way.
    callOp(*selection, "PlayLevel", Arg::ofInt(3));
    EXPECT_EQ(P::ActivityPref(), 3);
    EXPECT_TRUE(play->interactable);
    selection->BackFun();
    EXPECT_TRUE(loading->activeSelf()) << "back shows the panel at once";
    EXPECT_EQ(runUntilSceneChanges(), "MainMenu");
    // The choice was stored on the press, before any scene change, so leaving by the back button
    // must not undo it.
    EXPECT_EQ(P::ActivityPref(), 3);
}

TEST_F(Levels, PlayShowsTheLoadingPanelAfterHalfASecondThenOpensThePark) {
    build();
    selection->PlayLevel(2);
    // The time is taken before the press, because shownAt is a point on the world's clock and the
    // delay is the difference of the two.
    const double pressed = world->time().time();
    selection->PlayGame();
    EXPECT_EQ(runUntilSceneChanges(), "GamePlay");
    EXPECT_NEAR(shownAt - pressed, 0.5, 0.02);
    EXPECT_EQ(P::ActivityPref(), 2);
}

TEST_F(FrontendFixture, MainMenuPlayShowsThePanelAndLoadsAfterOneAndAHalfSeconds) {
    SceneObject* panel = make("Loading");
    panel->setActive(false);
    MainMenu* menu = make<MainMenu>("MainMenu");
    menu->Loading = panel;
    menu->loadingSlider = make<Slider>("Bar", panel);
    menu->Play();
    EXPECT_TRUE(panel->activeSelf());
    // 1.4 seconds is just short of the wait, so the scene must still be the old one. The test sets
    // this lower limit and then lets the load finish in its own time.
    seconds(1.4f);
    EXPECT_EQ(activeScene(), "Here");
    EXPECT_EQ(runUntilSceneChanges(), "LevelSelection");
}

TEST_F(FrontendFixture, MainMenuLinksOpenThreeDifferentPagesThatExist) {
    MainMenu* menu = make<MainMenu>("MainMenu");
    std::set<std::string> opened;
    for (const char* op : {"MoreGames", "RateUs", "PrivacyPolicy"}) {
        ASSERT_TRUE(callOp(*menu, op, Arg::none()));
        const std::string link = application().lastLink();
        opened.insert(link);
        ASSERT_EQ(link.rfind("file://", 0), 0u) << link;
        EXPECT_TRUE(std::filesystem::exists(link.substr(7))) << link;
    }
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(activeScene(), "Here") << "links leave the menu as it is";
}

TEST_F(FrontendFixture, MenuButtonLoadsItsSceneAndQuitsWhileEscapeIsHeld) {
    MenuButton* button = make<MenuButton>("Characters");
    button->SceneName = "TimeLineScene";
    // Three frames without a key show that the button does not ask to quit by itself.
    frames(3);
    EXPECT_FALSE(application().quitRequested());
    button->ButtonClick();
    frames(1);
    EXPECT_EQ(activeScene(), "TimeLineScene");

    // The new button gets a frame with the key up before escape goes down, because a key already
    // held when a button appears does not count as a press.
    make<MenuButton>("Other");
    frames(1);
    input().holdKey("escape");
    frames(1);
    EXPECT_TRUE(application().quitRequested());
}

TEST_F(FrontendFixture, TheEscapeThatOpenedAMenuDoesNotAlsoQuitIt) {
    input().holdKey("escape");  // held down from the scene before, as the park's escape is
    frames(1);
    make<MenuButton>("Stay");
    // Ten frames give a held key ample time to be mistaken for a new press.
    frames(10);
    EXPECT_FALSE(application().quitRequested());
    // The release gets a frame of its own so that the button can see the key up; without it the
    // two holds could look like one.
    input().releaseKey("escape");
    frames(1);
    input().holdKey("escape");
    frames(1);
    EXPECT_TRUE(application().quitRequested()) << "a fresh press quits";
}

}  // namespace
}  // namespace sp::test
