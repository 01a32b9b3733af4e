#include "chores/office/OfficeWork.h"

#include "tests/chores/ChoreFixture.h"

namespace sp::test {
namespace {

const char* const kDesk = R"(
  - name: Desk
    components:
      - type: OfficeWork
        fields:
          AnimationBool: Typing
          ActionBtn: {object: Canvas/ChoreButton, type: Button}
          WorkSlider: {object: Canvas/ChoreSlider, type: Slider}
          Taskcomplete: [{target: Journal, component: Probe, op: Ping}]
)";

class Office : public ChoreFixture {
protected:
    Office() { open(kDesk); }
    OfficeWork& work() { return *get<OfficeWork>("Desk"); }
};

TEST_F(Office, TheButtonAndSliderComeUpTwoSecondsIn) {
    seconds(1.9f);
    EXPECT_TRUE(controlsHidden());
    seconds(0.15f);
    EXPECT_TRUE(controlsShown());
}

TEST_F(Office, TheSliderFillsOnlyWhileHeldAndKeepsItsProgressBetweenHolds) {
    seconds(2.1f);
    work().WorkBtnDown();
    EXPECT_TRUE(playerBool("Typing"));
    seconds(5);
    work().WorkBtnUp();
    EXPECT_FALSE(playerBool("Typing"));
    EXPECT_NEAR(slider(), 5 * OfficeWork::kFillRate, 0.002f);
    seconds(3);  // released: nothing moves, nothing is lost
    EXPECT_NEAR(slider(), 5 * OfficeWork::kFillRate, 0.002f);
    world.time().setTimeScale(0);  // paused: a held button fills nothing either
    work().WorkBtnDown();
    frames(50);
    EXPECT_NEAR(slider(), 5 * OfficeWork::kFillRate, 0.002f);
    world.time().setTimeScale(1);
    seconds(2);
    EXPECT_NEAR(slider(), 7 * OfficeWork::kFillRate, 0.002f);
}

TEST_F(Office, AFullSliderFadesThenSwitchesThePlayerOffAndCompletesOnce) {
    seconds(2.1f);
    work().WorkBtnDown();
    seconds(13.2f);  // 0.075 a second: full after 13.33 s
    EXPECT_TRUE(controlsShown());
    EXPECT_EQ(heard("Ping"), 0u);
    seconds(0.2f);
    // Full: the work stops, the controls go, the fade is up and the slider is empty again.
    EXPECT_TRUE(controlsHidden());
    EXPECT_TRUE(shown("Canvas/Fade"));
    EXPECT_FALSE(playerBool("Typing"));
    EXPECT_FALSE(work().SliderStatus);
    EXPECT_EQ(work().SliderValue, 0);
    EXPECT_TRUE(shown("Player"));
    seconds(1.0f);
    EXPECT_EQ(heard("Ping"), 0u);
    seconds(0.2f);  // 1.1 s after the fill, while the fade is still up
    EXPECT_EQ(heard("Ping"), 1u);
    EXPECT_TRUE(shown("Canvas/Fade"));
    EXPECT_FALSE(shown("Player"));
    seconds(20);
    EXPECT_EQ(heard("Ping"), 1u);
}

}  // namespace
}  // namespace sp::test
