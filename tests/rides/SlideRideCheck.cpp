// Checks the slide ride's picture from its camera behind the rider: the ring, the rider, the
// water in the channel, the orange slide, the lawn and the pool below.
#include "tests/support/ScreenshotSpots.h"

namespace {
using namespace sp::test;
const Spot kSpots[] = {
    {"the ring under the rider is red", 0.5f, 0.62f, red},
    {"the rider's shirt is blue", 0.49f, 0.5f, blue},
    {"the water runs down the channel", 0.45f, 0.75f, turquoise},
    {"the slide's wall is orange", 0.25f, 0.78f, warm},
    {"the lawn below is green", 0.75f, 0.6f, green},
    {"the family pool is turquoise", 0.85f, 0.35f, turquoise},
};
}  // namespace

int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"slide ride screenshot", kSpots});
}
