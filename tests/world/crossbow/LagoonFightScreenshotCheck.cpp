// Checks the shark fight's picture a moment after a shot: the grey shark in the deep blue
// water, the bolt (bright shaft, red fins) flying at it with its wake of bubbles, the crosshair
// where the aim is, both health bars full along the top and the red crossbow button.
#include "tests/support/ScreenshotSpots.h"

namespace {
using namespace sp::test;

bool sharkGrey(Rgb c) {
    return c.r > 60 && c.r < 170 && c.b >= c.r && c.b - c.r < 50 && c.g >= c.r - 5;
}
bool deepWater(Rgb c) { return c.b > c.r + 60 && c.b > 90 && c.r < 60; }
bool plate(Rgb c) { return c.b < 130 && c.r < 80 && c.b > c.r; }  // dark blue, see-through
bool glowing(Rgb c) { return c.r > 220 && c.g > 200 && c.b < 190; }
bool reddish(Rgb c) { return c.r > 120 && c.r > c.g + 60 && c.r > c.b + 60; }  // see-through red

const Spot kSpots[] = {
    {"the shark's head is grey", 0.414f, 0.41f, sharkGrey},
    {"the shark's back is grey", 0.49f, 0.375f, sharkGrey},
    {"the deep water behind is blue", 0.1f, 0.3f, deepWater},
    {"the bolt's shaft glows yellow", 0.4719f, 0.479f, glowing},  // seen nearly end on
    {"the bolt's fins are red", 0.4641f, 0.5528f, red},           // the upright fin, low
    {"the bolt leaves white bubbles", 0.4596f, 0.5226f, white},   // just behind it
    {"the crosshair's dot is white", 0.5f, 0.5f, white},
    {"the crosshair round it is red", 0.5f, 0.535f, reddish},  // below the dot, off the shark
    {"the player's health bar is full", 0.19f, 0.107f, warm},
    {"the shark's health bar is full", 0.57f, 0.107f, warm},
    {"the health bars sit on a dark plate", 0.05f, 0.05f, plate},
    {"the crossbow button is red", 0.875f, 0.63f, red},
};
}  // namespace

int main(int argc, char** argv) {
    // Under water the picture is a few flat blues and greys: 43 colours when it is right, a
    // handful when nothing is drawn.
    return checkScreenshot(argc, argv, {"lagoon fight screenshot", kSpots, 30});
}
