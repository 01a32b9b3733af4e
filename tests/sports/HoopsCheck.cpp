// Checks Hoops' picture a moment after Go: the meter at the top with its green band between the
// red ones, the white board with its red square and the net under the rim, the ball held up
// on the left, the orange Throw button, the court, the lawn and the sky.
#include "tests/support/ScreenshotSpots.h"

namespace {
using namespace sp::test;
// The basketball's leather, lit or in its own shade.
bool orange(Rgb c) { return c.r > 150 && c.g > 50 && c.g < c.r * 8 / 10 && c.b < 60; }
const Spot kSpots[] = {
    {"the meter's middle band is green", 0.49f, 0.15f, green},
    {"the meter's long band is red", 0.7f, 0.15f, red},
    {"the board is white", 0.47f, 0.4f, white},
    {"the board's square over the rim is red", 0.5f, 0.47f, red},
    {"the net hangs under the rim, white", 0.51f, 0.51f, white},
    {"the ball in the hand is orange", 0.32f, 0.78f, orange},
    {"the Throw button is orange", 0.86f, 0.63f, warm},
    {"the court is blue", 0.3f, 0.95f, blue},
    {"the lawn is green", 0.85f, 0.8f, green},
    {"the sky is blue", 0.15f, 0.4f, skyBlue},
};
}  // namespace

int main(int argc, char** argv) {
    // Flat shading under a plain sky: a few dozen colours.
    return checkScreenshot(argc, argv, {"hoops screenshot", kSpots, 30});
}
