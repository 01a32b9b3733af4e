/*
 * Builds small canvases of widgets, turns them into a UiDrawList with buildUiDrawList, and checks
 * the positions, colours and order of the vertices that come out. Y runs upward from the
 * lower-left corner. Each draw starts from an empty list, so a test changes a component and draws
 * again to see the effect. Images are counted as quads of 4 vertices and 6 indices. The last test
 * stands apart and checks decodeUtf8 alone.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/ui/Font.h"
#include "platform/render/ui/UiDrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace sp {
namespace {

// Bounds of the vertices of batch range [first, first + count) of indices.
struct Box {
    // Starts inside out, so the first vertex sets both corners; an empty range leaves min above
    // max.
    glm::vec2 min{1e9f}, max{-1e9f};
};
Box boxOf(const UiDrawList& l, std::size_t firstIndex, std::size_t count) {
    Box b;
    // Reads through the indices, so only the chosen triangles are measured; a corner shared by two
    // triangles is simply compared twice.
    for (std::size_t i = firstIndex; i < firstIndex + count; ++i) {
        b.min = glm::min(b.min, l.vertices[l.indices[i]].position);
        b.max = glm::max(b.max, l.vertices[l.indices[i]].position);
    }
    return b;
}

class UiDraw : public ::testing::Test {
protected:
    UiDraw() {
        ui = &world.addSystem<UiSystem>(world);
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    SceneObject* widget(const char* name, SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
        SceneObject* o = world.createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        // With both anchors and the pivot at zero, pos is the lower-left corner measured from the
        // parent's lower-left corner, and sizeDelta is the whole size.
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }
    UiDrawList draw(glm::vec2 screen = {1920, 1080}) {
        UiDrawList l;
        buildUiDrawList(world, screen, fonts, l);
        return l;
    }
    World world;
    UiSystem* ui;
    SceneObject* canvas;
    FontLibrary fonts;
};

TEST_F(UiDraw, CanvasScalesFromTheReferenceAndFillsClip) {
    SceneObject* o = widget("bar", canvas, {100, 200}, {400, 50});
    auto* img = o->addComponent<Image>();
    img->imageType = ImageType::Filled;
    img->setFillAmount(0.25f);
    UiDrawList l = draw({960, 540});  // half the reference: half the pixels
    ASSERT_EQ(l.indices.size(), 6u);
    // The scale is 960 / 1920 = 0.5, so the corner (100, 200) lands at (50, 100), the width 400
    // becomes 200 and the height 50 becomes 25. A quarter of the width leaves 50 pixels.
    Box b = boxOf(l, 0, 6);
    EXPECT_NEAR(b.min.x, 50, 1e-3);
    EXPECT_NEAR(b.min.y, 100, 1e-3);
    EXPECT_NEAR(b.max.x, 50 + 200 * 0.25f, 1e-3);
    EXPECT_NEAR(b.max.y, 125, 1e-3);
    img->fillOrigin = 1;  // from the right
    // The full bar would span x 50 to 250; filling from the right keeps the right edge at 250 and
    // moves the left one to 200.
    b = boxOf(draw({960, 540}), 0, 6);
    EXPECT_NEAR(b.min.x, 250 - 50, 1e-3);
    EXPECT_NEAR(b.max.x, 250, 1e-3);
    img->setFillAmount(0);
    EXPECT_TRUE(draw().indices.empty());
    // A radial fill sweeps a fan whose area grows with the amount.
    img->fillMethod = FillMethod::Radial360;
    img->setFillAmount(1);
    UiDrawList full = draw();
    img->setFillAmount(0.5f);
    UiDrawList half = draw();
    EXPECT_GT(full.indices.size(), half.indices.size());
}

TEST_F(UiDraw, GroupAlphaMultipliesAndButtonsShowTheirState) {
    SceneObject* panel = widget("panel", canvas, {0, 0}, {800, 800});
    panel->addComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = widget("inner", panel, {0, 0}, {600, 600});
    inner->addComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* bo = widget("button", inner, {10, 10}, {200, 100});
    auto* img = bo->addComponent<Image>();
    img->color = {1, 1, 1, 1};
    auto* button = bo->addComponent<Button>();
    // Draws afresh on every call, so it sees the current state. Vertex 0 is the button's, because
    // the two panels around it carry no Image.
    auto colour = [&] { return draw().vertices.at(0).color; };
    // Both groups apply: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(colour(), glm::vec4(1, 1, 1, 0.25f));
    // The point lies inside the button, which covers 10 to 210 across and 10 to 110 up.
    ui->pointer({50, 50}, PointerPhase::Down);
    EXPECT_NEAR(colour().r, 0.78f, 1e-5);  // pressed
    ui->pointer({50, 50}, PointerPhase::Up);
    EXPECT_EQ(colour().r, 1);
    button->interactable = false;
    EXPECT_NEAR(colour().a, WidgetLooks{}.disabled.a * 0.25f, 1e-5);
    // A group at zero alpha emits no vertices at all, rather than transparent ones.
    inner->getComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(draw().vertices.empty());
    // The inner group is made visible again below, so only the inactive panel above it can keep
    // the list empty.
    panel->setActive(false);
    inner->getComponent<CanvasGroup>()->alpha = 1;
    EXPECT_TRUE(draw().vertices.empty());
}

TEST_F(UiDraw, ALockedButtonGreysOutWithItsIconsAndAProgressBarHasNoHandle) {
    SceneObject* bo = widget("button", canvas, {0, 0}, {200, 100});
    bo->addComponent<Image>();
    auto* button = bo->addComponent<Button>();
    widget("icon", bo, {0, 0}, {50, 50})->addComponent<Image>();
    // The button's own image takes vertices 0 to 3, so the icon, its child, starts at 4.
    auto iconColour = [&] { return draw().vertices.at(4).color; };
    EXPECT_EQ(iconColour(), glm::vec4(1));
    button->interactable = false;
    EXPECT_EQ(iconColour(), WidgetLooks{}.disabled) << "the icon greys out with its button";

    SceneObject* bar = widget("bar", canvas, {0, 300}, {400, 50});
    auto* slider = bar->addComponent<Slider>();
    slider->setValue(0.5f);
    // The button and icon drawn above are in this count too; they stay unchanged, so the
    // difference between the two draws comes from the slider alone.
    const std::size_t withHandle = draw().vertices.size();
    slider->interactable = false;
    const UiDrawList progress = draw();
    EXPECT_EQ(progress.vertices.size(), withHandle - 4) << "no handle";
    // The handle is drawn after the fill, so without it the fill's vertices end the list.
    EXPECT_EQ(progress.vertices.back().color, WidgetLooks{}.sliderFill) << "and not greyed";
}

TEST_F(UiDraw, LaterCanvasesAndChildrenDrawOver) {
    SceneObject* top = world.createObject("Top");
    top->addComponent<Canvas>()->sortingOrder = 5;
    // This image is created before the other two but must come out last, since its canvas has the
    // higher sorting order.
    widget("a", top, {0, 0}, {10, 10})->addComponent<Image>()->color = {1, 0, 0, 1};
    SceneObject* parent = widget("b", canvas, {0, 0}, {10, 10});
    parent->addComponent<Image>()->color = {0, 1, 0, 1};
    widget("c", parent, {0, 0}, {10, 10})->addComponent<Image>()->color = {0, 0, 1, 1};
    UiDrawList l = draw();
    ASSERT_EQ(l.vertices.size(), 12u);
    EXPECT_EQ(l.vertices[0].color, glm::vec4(0, 1, 0, 1));  // the lower canvas, parent first
    EXPECT_EQ(l.vertices[4].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(l.vertices[8].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(UiDraw, TextBreaksLinesAndAligns) {
    SceneObject* o = widget("label", canvas, {100, 100}, {800, 400});
    auto* t = o->addComponent<Text>();
    t->text = "AB\nC";
    t->fontSize = 40;
    t->alignment = TextAlignment::UpperLeft;
    UiDrawList l = draw();
    ASSERT_FALSE(l.batches.empty());
    ASSERT_TRUE(l.batches[0].glyphs);
    // The line break yields no glyph: three letters of 6 indices make 18, and "C" owns indices 12
    // to 17.
    ASSERT_EQ(l.indices.size(), 18u);  // three glyphs
    Box a = boxOf(l, 0, 6), c = boxOf(l, 12, 6);
    EXPECT_NEAR(a.min.x, 100, 5);
    EXPECT_LT(c.max.y, a.min.y + 5);  // "C" sits on the line below
    // The rectangle spans x 100 to 900 and y 100 to 500, so its top edge is 500.
    EXPECT_GT(a.max.y, 500 - 12);     // the first line hangs from the top
    EXPECT_LE(a.max.y, 500);
    t->alignment = TextAlignment::LowerRight;
    l = draw();
    c = boxOf(l, 12, 6);
    EXPECT_NEAR(c.max.x, 900, 5);
    EXPECT_LT(c.min.y, 115);
    // Best fit shrinks a line too long for its rect, never below half size.
    t->text = "a long line that will never fit in the box at this size";
    t->alignment = TextAlignment::MiddleLeft;
    t->bestFit = true;
    t->fontSize = 200;
    Box all = boxOf(draw(), 0, draw().indices.size());
    EXPECT_LT(all.max.y - all.min.y, 200 * 1.3f);
}

TEST_F(UiDraw, LargerTextGrowsOnlyAsFarAsItsRectHoldsIt) {
    // Measures one "H" in a label of its own. The label is destroyed before returning, so the next
    // call does not draw it as well; the list is a separate value and can still be measured.
    auto heightOf = [&](glm::vec2 size, float scale) {
        SceneObject* o = widget("label", canvas, {100, 100}, size);
        auto* t = o->addComponent<Text>();
        t->text = "H";
        t->fontSize = 40;
        ui->textScale = scale;
        const UiDrawList l = draw();
        world.destroyImmediate(*o);
        const Box b = boxOf(l, 0, l.indices.size());
        return b.max.y - b.min.y;
    };
    const float normal = heightOf({400, 400}, 1);
    // Scaled, the font size is 40 * 1.5 = 60, which a height of 400 holds and a height of 46 does
    // not.
    EXPECT_NEAR(heightOf({400, 400}, 1.5f), normal * 1.5f, normal * 0.1f) << "room to grow";
    EXPECT_NEAR(heightOf({400, 46}, 1.5f), normal, normal * 0.1f) << "a tight rect keeps its size";
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // letter a is one.
    EXPECT_EQ(decodeUtf8("\xC3\xBC"
                         "a\xE2\x80\x94"),
              (std::vector<char32_t>{0xFC, 'a', 0x2014}));
    EXPECT_EQ(decodeUtf8("\xF0\x9F\x8C\x9E"), (std::vector<char32_t>{0x1F31E}));
    EXPECT_EQ(decodeUtf8("a\xC3"), (std::vector<char32_t>{'a', 0xFFFD}));        // cut short
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));  // overlong
    // These three bytes would encode U+D800, a surrogate, which UTF-8 does not allow. Each byte
    // gets its own replacement, and decoding goes on at the x.
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80x"), (std::vector<char32_t>{0xFFFD, 0xFFFD, 0xFFFD, 'x'}));
    EXPECT_EQ(decodeUtf8("\xFF"), (std::vector<char32_t>{0xFFFD}));
}

}  // namespace
}  // namespace sp
