/*
 * Works out where rectangles land on the canvas and compares them with sums done by hand. The
 * first test covers the step from screen pixels to canvas scale; the others build small trees with
 * `place` and read them back through `layoutOf`, which takes the screen size on each call.
 * Expected corners are in canvas units, with y growing upwards.
 */
#include "platform/ui/UiLayout.h"

#include <cmath>

#include "tests/platform/ui/UiFixture.h"

namespace sp::test {
namespace {

using UiLayoutTest = UiFixture;

RectTransform* place(SceneObject* o, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot,
                     glm::vec2 size, glm::vec2 pos) {
    // Works on bare objects and on those that already have a RectTransform, so nothing gets a
    // second one here.
    auto* rt = o->getComponent<RectTransform>();
    if (!rt) rt = o->addComponent<RectTransform>();
    rt->anchorMin = aMin, rt->anchorMax = aMax, rt->pivot = pivot;
    rt->sizeDelta = size, rt->anchoredPosition = pos;
    return rt;
}

void expectRect(const Rect& r, glm::vec2 min, glm::vec2 max, const char* what) {
    // The tolerance absorbs rounding from scales such as sqrt(4/3).
    EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3) << what;
}

TEST_F(UiLayoutTest, ScaleFactorBlendsWidthAndHeightFromTheReference) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor({1920, 1080}), 1.0f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor({1280, 720}), 2.0f / 3.0f);
    // Width alone gives 2560 / 1920 = 4/3 and height alone 1; with the match untouched the result
    // is their geometric mean, about 1.155. Match 0 and 1 below each pick one side.
    EXPECT_FLOAT_EQ(canvas->scaleFactor({2560, 1080}), std::sqrt(4.0f / 3.0f));
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->scaleFactor({2560, 1080}), 4.0f / 3.0f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor({2560, 1080}), 1.0f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor({0, 0}), 1.0f)
        << "a minimised window must not divide by zero";
}

TEST_F(UiLayoutTest, AnchorsPinAndStretchAtTwoScreenSizes) {
    SceneObject* full = world.createObject("Full", canvasObject);
    place(full, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    SceneObject* corner = world.createObject("Corner", canvasObject);
    place(corner, {1, 0}, {1, 0}, {1, 0}, {200, 100}, {-20, 20});
    SceneObject* centre = world.createObject("Centre", canvasObject);
    place(centre, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {0, 100});
    SceneObject* inset = world.createObject("Inset", canvasObject);
    // Stretched with a size of -100, it ends 50 units inside the canvas on each side. Its top-left
    // corner is (50, c.y - 50), so the offset of (10, -10) puts the nested child's corner at (60,
    // c.y - 60).
    place(inset, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0});
    SceneObject* topLeft = world.createObject("TopLeft", inset);
    place(topLeft, {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10});

    for (glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(2560, 1080)}) {
        const glm::vec2 c = canvas->size(screen);  // 1920x1080, then about 2217x935
        SCOPED_TRACE(std::to_string(screen.x));
        expectRect(layoutOf(*full, screen).rect, {0, 0}, c, "stretched");
        expectRect(layoutOf(*corner, screen).rect, {c.x - 220, 20}, {c.x - 20, 120}, "corner");
        expectRect(layoutOf(*centre, screen).rect, {c.x / 2 - 200, c.y / 2 - 50},
                   {c.x / 2 + 200, c.y / 2 + 250}, "centre");
        expectRect(layoutOf(*topLeft, screen).rect, {60, c.y - 110}, {160, c.y - 60}, "nested");
    }
}

TEST_F(UiLayoutTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    SceneObject* panel = world.createObject("Panel", canvasObject);
    place(panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 200}, {500, 500});  // 300..700 x 400..600
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    SceneObject* child = world.createObject("Child", panel);
    place(child, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});  // the panel's bottom-left corner
    // Half scale about the centre (500, 500) leaves 200 x 100. The child's 100 units shrink to 50,
    // measured from the panel's scaled corner at (400, 450).
    expectRect(layoutOf(*panel, {1920, 1080}).rect, {400, 450}, {600, 550}, "panel");
    expectRect(layoutOf(*child, {1920, 1080}).rect, {400, 450}, {450, 500}, "child");
}

}  // namespace
}  // namespace sp::test
