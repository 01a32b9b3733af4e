#include "platform/ui/UiSystem.h"

#include "platform/ui/PointerEvents.h"
#include "tests/platform/ui/UiFixture.h"

namespace sp::test {
namespace {

using UiSystemTest = UiFixture;

void tap(UiSystem& ui, glm::vec2 p) {
    ui.pointer(p, PointerPhase::Down);
    ui.pointer(p, PointerPhase::Up);
}

TEST_F(UiSystemTest, TheLastDrawnWidgetTakesThePointer) {
    int under = 0, over = 0, child = 0;
    Button* a = button("Under", {100, 100}, {200, 200}, under);
    button("Over", {150, 150}, {200, 200}, over);
    button("Child", {0, 0}, {20, 20}, child, &a->object());  // a child draws after its parent

    tap(ui, {160, 160});
    tap(ui, {110, 290});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
    tap(ui, {105, 105});
    EXPECT_EQ(child, 1);
    EXPECT_EQ(under, 1);
    tap(ui, {50, 50});  // over nothing
    EXPECT_EQ(under + over + child, 3);
    EXPECT_EQ(ui.hitTest({50, 50}), nullptr);
}

TEST_F(UiSystemTest, HigherSortingOrderWinsOverSceneOrder) {
    canvas->sortingOrder = 1;
    int first = 0, second = 0;
    button("First", {0, 0}, {100, 100}, first);
    SceneObject* later = world.createObject("LaterCanvas");
    later->addComponent<Canvas>();
    button("Second", {0, 0}, {100, 100}, second, later);
    tap(ui, {50, 50});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(UiSystemTest, CanvasGroupsDecideWhatThePointerPassesThrough) {
    int below = 0, above = 0;
    button("Below", {0, 0}, {100, 100}, below);
    SceneObject* overlay = widget("Overlay", {0, 0}, {1920, 1080});
    overlay->addComponent<Image>();  // a full-screen fade picture
    button("Above", {0, 0}, {50, 50}, above, overlay);
    auto* group = overlay->addComponent<CanvasGroup>();

    group->blocksRaycasts = false;  // the fade is off: the pointer goes through it
    tap(ui, {25, 25});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    group->blocksRaycasts = true;
    group->interactable = false;  // catches the pointer but nothing under it reacts
    tap(ui, {25, 25});
    tap(ui, {75, 75});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    group->interactable = true;
    overlay->getComponent<Image>()->raycastTarget = false;  // only the button catches now
    tap(ui, {25, 25});
    tap(ui, {75, 75});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 2);
}

TEST_F(UiSystemTest, ReleaseGoesToThePressedObjectAndClicksOnlyOverIt) {
    int clicks = 0;
    Button* b = button("Run", {0, 0}, {100, 100}, clicks);
    auto* entries = b->object().addComponent<PointerEvents>();
    int downs = 0, ups = 0;
    entries->pointerDown.addListener([&] { ++downs; });
    entries->pointerUp.addListener([&] { ++ups; });
    SceneObject* icon = widget("Icon", {10, 10}, {30, 30}, &b->object());
    icon->addComponent<Image>();  // a picture on the button; its hits belong to the button

    EXPECT_EQ(ui.pointer({20, 20}, PointerPhase::Down), &b->object());
    EXPECT_EQ(ui.pressed(), &b->object());
    ui.pointer({800, 800}, PointerPhase::Move);
    ui.pointer({800, 800}, PointerPhase::Up);  // dragged off: a release, not a click
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.pressed(), nullptr);

    tap(ui, {20, 20});
    EXPECT_EQ(clicks, 1);

    // Two fingers at once, each with its own press.
    int other = 0;
    button("Jump", {500, 0}, {100, 100}, other);
    ui.pointer({50, 50}, PointerPhase::Down, 0);
    ui.pointer({550, 50}, PointerPhase::Down, 1);
    ui.pointer({550, 50}, PointerPhase::Up, 1);
    ui.pointer({50, 50}, PointerPhase::Up, 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
}

TEST_F(UiSystemTest, ScreenPixelsAreScaledIntoCanvasUnits) {
    int clicks = 0;
    button("Corner", {1820, 980}, {100, 100}, clicks);  // the top-right corner at 1920x1080
    ui.setScreenSize({1280, 720});
    tap(ui, {1270, 710});
    EXPECT_EQ(clicks, 1);
    tap(ui, {1200, 650});  // canvas (1800, 975): just outside
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace sp::test
