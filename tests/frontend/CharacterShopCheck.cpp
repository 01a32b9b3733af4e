// Checks a screenshot of the character shop as a new player first sees it: the free boy in
// 3D on his stand, the cash, the way on and back, and no buy button or left arrow yet.
#include "tests/support/ScreenshotSpots.h"

namespace {

using namespace sp::test;

bool lawn(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; }

const Spot kSpots[] = {
    {"the boy's blue shirt in the middle", 0.5f, 0.33f,
     [](Rgb c) { return c.b > 200 && c.b > c.r + 120; }},
    {"his yellow stand below him", 0.5f, 0.68f,
     [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 120; }},
    {"the gold coin of the cash badge", 0.04f, 0.07f,
     [](Rgb c) { return c.r > 220 && c.g > 160 && c.b < 90; }},
    {"the white right arrow", 0.765f, 0.42f,
     [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }},
    {"no left arrow on the first character", 0.21f, 0.42f, lawn},
    {"the green play button", 0.865f, 0.87f, lawn},
    {"the blue back button", 0.125f, 0.88f,
     [](Rgb c) { return c.b > 150 && c.b > c.r + 100 && c.g < 160; }},
    {"no buy button for a free character", 0.6f, 0.88f, lawn},
};

}  // namespace

// A shop of flat panels over the lawn: its spots say whether it was drawn, not its colours.
int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"character shop screenshot", kSpots, 0});
}
