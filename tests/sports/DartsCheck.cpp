// Checks the darts picture while the view circles: the board close up with its red bull inside
// the green ring, black and cream sectors, the white "20" on the dark number ring, the cross
// fixed in the middle of the screen with its yellow dot, the orange Throw button, the lawn and
// the sky beside the board.
#include "tests/support/ScreenshotSpots.h"

namespace {
using namespace sp::test;
bool dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
bool cream(Rgb c) { return c.r > 200 && c.g > 190 && c.b > 130 && c.b + 30 < c.r; }
const Spot kSpots[] = {
    {"the cross's dot is yellow", 0.5f, 0.5f, warm},
    {"the cross's left arm is white", 0.48f, 0.5f, white},
    {"the bull is red", 0.461f, 0.63f, red},
    {"the outer bull is green", 0.46f, 0.6f, green},
    {"a black sector", 0.47f, 0.42f, dark},
    {"a cream sector", 0.53f, 0.66f, cream},
    {"the 20 over the board is white", 0.485f, 0.325f, white},
    {"the Throw button is orange", 0.86f, 0.63f, warm},
    {"the lawn is green", 0.9f, 0.8f, green},
    {"the sky is blue", 0.9f, 0.2f, skyBlue},
};
}  // namespace

int main(int argc, char** argv) {
    // The board's flat colours fill most of it: a score or two of colours.
    return checkScreenshot(argc, argv, {"darts screenshot", kSpots, 20});
}
