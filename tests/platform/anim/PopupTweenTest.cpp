/*
 * Checks that a popup moves between a hidden pose and its resting pose, by sliding or scaling, and
 * can turn round midway. Each test attaches a panel whose popup starts to show at once, then steps
 * frames and reads the transform or progress(). The easing functions behind the motion are checked
 * on their own at the end.
 */
#include "platform/anim/PopupTween.h"

#include "tests/platform/anim/AnimFixture.h"

namespace sp::test {
namespace {

class PopupTweenTest : public AnimTest {
protected:
    PopupTween* makePanel(PopupMotion motion) {
        // The panel stays detached until the popup has its pose and settings, because attaching it
        // is what starts the show.
        panel = world.createDetached("TicketPanel");
        SceneObject* popup = world.createObject("Popup", panel);
        popup->transform().setLocalPosition({10, 20, 0});
        popup->transform().setLocalScale({2, 2, 2});
        PopupTween* t = popup->addComponent<PopupTween>();
        t->motion = motion;
        t->duration = 0.5f;
        t->showEase = Ease::Linear;
        t->hideEase = Ease::Linear;
        // The offset is relative to the resting pose, so the hidden y is 20 - 100 = -80.
        t->hiddenOffset = {0, -100, 0};
        world.attach(*panel);
        return t;
    }
    SceneObject* panel = nullptr;
};

TEST_F(PopupTweenTest, SlidesInWhenShownAndOutWhenHidden) {
    PopupTween* t = makePanel(PopupMotion::Slide);
    Transform& tr = t->transform();
    EXPECT_FLOAT_EQ(tr.localPosition().y, -80) << "starts at the hidden pose";
    // 0.25 s of 0.5 s is halfway: -80 + 50 = -30.
    world.stepFrames(5, 0.05f);
    EXPECT_NEAR(tr.localPosition().y, -30, 1e-3f);
    // One frame more than needed, so rounding cannot leave the tween short of the exact resting
    // pose.
    world.stepFrames(6, 0.05f);
    EXPECT_FALSE(t->isMoving());
    EXPECT_EQ(tr.localPosition(), glm::vec3(10, 20, 0));

    ASSERT_TRUE(callOp(*t, "Hide", Arg::none()));
    world.stepFrames(10, 0.05f);
    EXPECT_FALSE(t->isShown());
    EXPECT_NEAR(tr.localPosition().y, -80, 1e-3f);

    // Switched off and on again (the panel offered anew), it slides in from the start.
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_NEAR(tr.localPosition().y, -80, 1e-3f);
    // Shown is already true while the popup still sits at its hidden pose: it tells which way the
    // popup is headed, not where it is.
    EXPECT_TRUE(t->isShown());
}

TEST_F(PopupTweenTest, ScalesFromTheHiddenScaleWithItsEasing) {
    PopupTween* t = makePanel(PopupMotion::Scale);
    t->showEase = Ease::OutQuad;
    world.stepFrames(5, 0.05f);  // halfway: out-quad gives 0.75
    EXPECT_NEAR(t->transform().localScale().x, 2 * 0.75f, 1e-4f);
    EXPECT_EQ(t->transform().localPosition(), glm::vec3(10, 20, 0));
}

TEST_F(PopupTweenTest, HideMidwayTurnsBackFromWhereItIs) {
    PopupTween* t = makePanel(PopupMotion::Slide);
    world.stepFrames(4, 0.05f);  // 0.4 of the way in
    t->hide();
    world.stepFrames(2, 0.05f);
    // Hiding runs the progress back at the same rate: 0.4 less two frames of 0.05 / 0.5 gives 0.2,
    // with no jump to either end.
    EXPECT_NEAR(t->progress(), 0.2f, 1e-4f);
    world.time().setTimeScale(0);
    world.stepFrames(3, 0.05f);
    EXPECT_NEAR(t->progress(), 0.2f, 1e-4f) << "scaled time stops it";
    t->unscaledTime = true;
    world.stepFrames(2, 0.05f);
    EXPECT_NEAR(t->progress(), 0.0f, 1e-4f);
}

TEST(Easing, EndsAreExactAndShapesBehave) {
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
          Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::OutElastic, Ease::OutBounce}) {
        EXPECT_FLOAT_EQ(ease(e, 0), 0);
        EXPECT_FLOAT_EQ(ease(e, 1), 1);
        // Just before the end the value must be close to 1, or the motion would visibly snap on
        // its last frame.
        EXPECT_NEAR(ease(e, 1 - 1e-4f), 1, 0.01f) << int(e);
    }
    EXPECT_GT(ease(Ease::OutBack, 0.7f), 1) << "overshoots before settling";
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0);
    EXPECT_FLOAT_EQ(ease(Ease::InOutCubic, 0.5f), 0.5f);
}

}  // namespace
}  // namespace sp::test
