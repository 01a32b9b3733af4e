// Checks the sky tour's picture: the orange helicopter in the middle over the green hill, the
// yellow ring to fly through on the left, the sky.
#include "tests/support/ScreenshotSpots.h"

namespace {

using namespace sp::test;

const Spot kSpots[] = {
    {"the sky is light blue", 0.5f, 0.08f, skyBlue},
    {"the hill is green", 0.5f, 0.75f, green},
    {"the helicopter is orange", 0.48f, 0.5f,
     [](Rgb c) { return c.r > 150 && c.g > 60 && c.g < 170 && c.b < 70; }},
    {"the ring is yellow", 0.05f, 0.35f, [](Rgb c) { return c.r > 150 && c.g > 130 && c.b < 70; }},
};

}  // namespace

// The sky and the hill fill most of the picture, so fewer colours than a park view.
int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"sky tour screenshot", kSpots, 24});
}
