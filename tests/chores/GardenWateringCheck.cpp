// Checks the garden's watering picture: the gardener in the blue shirt beside the plant, the
// orange can in hand pouring on the green leaves over the brown pot, the blue Water button, the
// bar half full, the sky.
#include "tests/support/ScreenshotSpots.h"

namespace {
using namespace sp::test;
const Spot kSpots[] = {
    {"the sky is light blue", 0.3f, 0.03f, skyBlue},
    {"the watering can is orange", 0.49f, 0.41f, warm},
    {"the gardener's shirt is blue", 0.45f, 0.45f, blue},
    {"the plant's leaves are green", 0.55f, 0.5f, green},
    {"the pot is brown", 0.55f, 0.65f,
     [](Rgb c) { return c.r > c.g && c.g > c.b && c.r > c.b + 70; }},
    {"the Water button is blue", 0.667f, 0.61f, blue},
    {"the bar is filled on its left half", 0.35f, 0.175f, warm},
    {"the bar is empty on its right half", 0.7f, 0.175f, [](Rgb c) { return !warm(c); }},
};
}  // namespace

// Lawn and sky fill most of the picture, so fewer colours than a park view.
int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"garden watering screenshot", kSpots, 24});
}
