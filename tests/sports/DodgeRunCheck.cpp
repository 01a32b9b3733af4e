// Checks the dodge run's picture a moment after Go: the yellow ball with the rider in blue on
// top, the orange bar ahead on the lane, three red hearts top-left, the blue arrow buttons and
// the green Jump button, the lawn and the sky.
#include "tests/support/ScreenshotSpots.h"

namespace {
using namespace sp::test;
// The beach ball's stripes are a darker and a lighter yellow, and the stripes turn with it.
bool yellow(Rgb c) { return c.r > 100 && c.g > c.r * 7 / 10 && c.b < c.g * 4 / 10; }
const Spot kSpots[] = {
    {"the ball is yellow", 0.5f, 0.71f, yellow},
    {"the rider's shirt is blue", 0.5f, 0.49f, blue},
    {"the bar ahead is orange", 0.4f, 0.515f, warm},  // its lit top, not its shaded edge
    {"the first heart is red", 0.065f, 0.23f, red},
    {"the third heart is red", 0.205f, 0.23f, red},
    {"the left arrow button is blue", 0.07f, 0.78f, blue},
    {"the Jump button is green", 0.8f, 0.76f, green},
    {"the sky is blue", 0.5f, 0.1f, skyBlue},
    {"the lawn is green", 0.92f, 0.4f, green},
};
}  // namespace

int main(int argc, char** argv) {
    // Flat shading under a plain sky: a few dozen colours.
    return checkScreenshot(argc, argv, {"dodge run screenshot", kSpots, 30});
}
