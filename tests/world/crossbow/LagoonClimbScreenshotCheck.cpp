// Checks the climb's picture after the shark: the climber (the diver's navy suit) at the top of
// the hemp rope, at the cave's dark mouth in the cliff's grey face, sky beside.
#include "tests/support/ScreenshotSpots.h"

namespace {
using namespace sp::test;

bool hemp(Rgb c) { return c.r > 180 && c.g > 150 && c.b > 80 && c.b < 170 && c.r > c.b + 60; }
bool navy(Rgb c) { return c.b > c.r + 30 && c.b < 130 && c.r < 60; }
bool caveDark(Rgb c) { return c.r < 50 && c.g < 50 && c.b < 50; }
bool rockGrey(Rgb c) { return c.r > 110 && c.r < 190 && c.b >= c.r && c.b - c.r < 30; }

const Spot kSpots[] = {
    {"the rope below the climber is hemp", 0.48f, 0.6f, hemp},
    {"the rope lower down is hemp", 0.479f, 0.7f, hemp},
    {"the climber's suit is navy", 0.465f, 0.38f, navy},
    {"the climber's suit is navy lower down", 0.467f, 0.40f, navy},
    {"the cave's mouth is dark", 0.52f, 0.3f, caveDark},
    {"the cave's mouth is dark higher up", 0.55f, 0.25f, caveDark},
    {"the cliff's face is grey", 0.8f, 0.4f, rockGrey},
    {"the sky is blue beside the cliff", 0.05f, 0.3f, skyBlue},
};
}  // namespace

int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"lagoon climb screenshot", kSpots, 30});
}
