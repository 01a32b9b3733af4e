/*
 * Checks the generated textures by reading single pixels, for where each pattern changes colour
 * and whether it repeats without a visible edge.
 */
#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace sp {
namespace {

TEST(Textures, PatternsStartWhereTheySay) {
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    auto c = textures::checker(red, blue, 64, 8);
    EXPECT_EQ(c->pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    // Cells are 8 pixels wide, so x = 8 is the first pixel of the second cell; moving one cell in
    // both directions returns to the first colour.
    EXPECT_EQ(c->pixel(8, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(c->pixel(8, 8), glm::u8vec4(255, 0, 0, 255));
    auto s = textures::stripes(red, blue, 64, 4);
    // Four stripes across 64 pixels are 16 wide each, and the row makes no difference.
    EXPECT_EQ(s->pixel(0, 40), s->pixel(15, 0));
    EXPECT_NE(s->pixel(15, 0), s->pixel(16, 0));
}

TEST(Textures, WaterAndNoiseTileWithoutASeam) {
    for (auto t : {textures::water(64), textures::noise({0, 0, 0, 1}, {1, 1, 1, 1}, 64, 4)}) {
        // Neighbours across the wrap differ no more than neighbours inside.
        int worstInside = 0, worstWrap = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x + 1 < 64; ++x)
                worstInside = std::max(worstInside,
                                       std::abs(int(t->pixel(x, y).g) - int(t->pixel(x + 1, y).g)));
            worstWrap =
                std::max(worstWrap, std::abs(int(t->pixel(63, y).g) - int(t->pixel(0, y).g)));
        }
        // The limit comes from the texture's own steepest step, plus 4 levels of slack. Only the
        // green channel and the left and right edges are compared.
        EXPECT_LE(worstWrap, worstInside + 4) << t->name;
    }
    auto w = textures::water(32);
    for (const auto& p : w->pixels()) EXPECT_GT(p.b, p.r);  // turquoise throughout
}

}  // namespace
}  // namespace sp
