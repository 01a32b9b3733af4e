/*
 * Checks what a player sees while scenes load: the tip text with its clip, a fill image, the
 * arithmetic of the progress bar and the splash that leads to the main menu. The panel tests share
 * a fixture that builds an inactive panel, and they trigger the behaviour by switching that panel
 * off and on. Progress stored through PlayerPrefsManager decides which tip appears.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/progress/PlayerPrefsManager.h"
#include "frontend/loading/BackgroundLoad.h"
#include "frontend/loading/LoadingText.h"
#include "frontend/loading/Splash.h"
#include "frontend/loading/loadingcolorful.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/frontend/FrontendFixture.h"

namespace sp::test {
namespace {

using P = PlayerPrefsManager;

// A loading panel as the scenes build it: the tip label and, on the text's own object, the
// clip animation with "loading_fill".
class LoadingPanel : public FrontendFixture {
protected:
    SceneObject* panel = nullptr;
    Text* label = nullptr;
    LoadingText* tips = nullptr;
    Animation* fill = nullptr;

    void SetUp() override {
        FrontendFixture::SetUp();
        panel = make("Loading");
        // The panel goes inactive before its children get their components, so LoadingText first
        // wakes when a test shows the panel, with info and the clip already in place.
        panel->setActive(false);
        label = make<Text>("Tip", panel);
        SceneObject* textObject = make("Text", panel);
        fill = textObject->addComponent<Animation>();
        // With automatic play off, a clip found playing after a showing must have been started by
        // code.
        fill->playAutomatically = false;
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "loading_fill";
        clip->setLength(3);
        fill->clips.push_back(clip);
        tips = textObject->addComponent<LoadingText>();
        tips->info = label;
    }
    // Switching off first makes the activation a real change even when the panel already shows, so
    // each call counts as a new showing. No frame is stepped before the label is read, so the text
    // has to be set during activation itself.
    std::string showPanel() {
        panel->setActive(false);
        panel->setActive(true);
        return label->text;
    }
};

TEST_F(LoadingPanel, FreshInstallationShowsTheOpeningRemarkOnceThenTipsRotate) {
    const std::string opening = "Now Enjoy all Swings other than Water Slides";
    // SetUp does not fill str, so these twelve texts are the component's own defaults.
    ASSERT_EQ(tips->str.size(), 12u);
    EXPECT_EQ(showPanel(), opening);
    EXPECT_TRUE(fill->isPlaying("loading_fill"));
    EXPECT_TRUE(log().contains("loading_fill"));
    EXPECT_EQ(P::Get("FirstTime", 0), 1) << "the first showing is remembered";

    // The store has not seen the park yet: "Cash" reads 40 here, so the remark stays.
    EXPECT_EQ(showPanel(), opening);

    // With 75 in cash the remark gives way to random tips. If the picks are even, a given tip
    // stays out of 200 showings with a chance of (11/12)^200, about 3 in 100 million, so asking
    // for more than 6 different ones is not a matter of luck.
    P::CashPref(75);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(showPanel());
    EXPECT_GT(seen.size(), 6u) << "random tips from the whole list";
    for (const std::string& s : seen)
        EXPECT_NE(std::find(tips->str.begin(), tips->str.end(), s), tips->str.end()) << s;
}

TEST_F(LoadingPanel, CashOfExactlyFortyKeepsTheOpeningRemark) {
    // FirstTime is already 1, so the rule for the first showing cannot explain the remark and the
    // cash value must. Twenty showings are needed because a random pick could land on entry 0 by
    // chance.
    P::Set("FirstTime", 1);
    P::CashPref(40);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(showPanel(), tips->str[0]);
}

TEST_F(LoadingPanel, AnEmptyListOfTextsLeavesTheLabelAlone) {
    P::Set("FirstTime", 1);
    P::CashPref(10);
    tips->str.clear();
    label->text = "before";
    EXPECT_EQ(showPanel(), "before");
}

TEST_F(LoadingPanel, FillImageFillsInTwoSecondsAtHalfSpeedAndRestartsWhenShownAgain) {
    Image* image = make<Image>("Fill", panel);
    image->imageType = ImageType::Filled;
    auto* filler = image->object().addComponent<loadingcolorful>();
    // Half a fill each second gives 0.5 after one second. The tolerance of 0.02 leaves room for a
    // frame more or less, which at a 60th of a second is about 0.008.
    filler->speed = 0.5f;
    panel->setActive(true);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    seconds(1);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    seconds(1.1f);
    // By now 2.1 seconds have passed, which would be 1.05 without a stop at full, so the
    // comparison is exact.
    EXPECT_EQ(image->fillAmount(), 1.0f) << "lands on exactly full";
    seconds(3);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0) << "empty again each time the panel shows";
}

TEST(LoadingBar, ProgressIsDividedByItsFullMarkAndClamped) {
    struct Case {
        float progress, full, shown;
    };
    // The bar shows progress divided by full: 0.45 of 0.9 is half, while 1.0 of 0.99 would be
    // about 1.01 and is held at 1.
    const Case cases[] = {
        {0.45f, 0.9f, 0.5f},         {0.9f, 0.9f, 1.0f},   {0.45f, 0.99f, 0.45f / 0.99f},
        {0.9f, 0.99f, 0.9f / 0.99f}, {0.99f, 0.99f, 1.0f}, {1.0f, 0.99f, 1.0f},
        {0.0f, 0.9f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BackgroundLoad::BarValue(c.progress, c.full), c.shown)
            << c.progress << " / " << c.full;
}

TEST_F(FrontendFixture, SplashWaitsTwoSecondsThenShowsItsBarAndLoadsTheMainMenu) {
    // Starting at -1 makes a bar that is not shown fail the check near 2.0.
    double shownAt = -1;
    SceneObject* bar = watched("Bar", shownAt);
    Slider* slider = bar->addComponent<Slider>();
    Splash* splash = make<Splash>("Splash");
    splash->game_obj = bar;
    splash->sliderBar_obj = slider;
    std::vector<float> shown;
    slider->onValueChanged.addListener([&](float v) { shown.push_back(v); });
    // Messages from building the scene are dropped, so the loading message found later comes from
    // the run itself.
    log().clear();
    EXPECT_EQ(runUntilSceneChanges(), "MainMenu");
    EXPECT_NEAR(shownAt, 2.0, 0.05) << "two seconds after the splash's first frame";
    EXPECT_TRUE(log().contains("Loading...."));
    ASSERT_FALSE(shown.empty()) << "the bar followed the load";
    // Equal neighbours count as sorted, so the bar may pause but may not step back.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

}  // namespace
}  // namespace sp::test
