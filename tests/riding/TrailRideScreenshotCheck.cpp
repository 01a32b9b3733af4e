// Checks the trail ride's picture: the rider on brown Pepper in the middle, the dirt trail,
// the first gate's banner ahead with the guide arrow on it, the lawn, the sky and the orange
// Gallop button.
#include "tests/support/ScreenshotSpots.h"

namespace {

using namespace sp::test;

const Spot kSpots[] = {
    {"the sky is light blue", 0.5f, 0.08f, skyBlue},
    {"the lawn is green", 0.1f, 0.45f, green},
    {"Pepper is brown", 0.5f, 0.5f,
     [](Rgb c) { return c.r > c.g && c.g > c.b && c.r < 150 && c.r > c.b + 20; }},
    {"the trail is sandy", 0.75f, 0.6f,
     [](Rgb c) { return c.r > 200 && c.g > 150 && c.r > c.b + 60; }},
    {"the gate's banner is yellow", 0.5f, 0.24f,
     [](Rgb c) { return c.r > 80 && c.g > 80 && c.b + 50 < c.g; }},
    {"the Gallop button is orange", 0.745f, 0.93f,
     [](Rgb c) { return c.r > 200 && c.g < 180 && c.b < 100; }},
};

}  // namespace

// Lawn, trail and sky fill most of the picture, so fewer colours than a park view.
int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"trail ride screenshot", kSpots, 24});
}
