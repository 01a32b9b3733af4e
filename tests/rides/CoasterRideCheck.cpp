// Checks the coaster ride's picture from its view behind and above the car: the yellow car
// with its riders on the red track, the loop ahead, the lawn and the sky.
#include "tests/support/ScreenshotSpots.h"

namespace {
using namespace sp::test;
const Spot kSpots[] = {
    {"the track under the car is red", 0.5f, 0.92f, red},
    {"the car is yellow", 0.5f, 0.7f, warm},
    {"a rider's shirt is blue", 0.48f, 0.57f, blue},
    {"the loop rises ahead, red", 0.6f, 0.18f, red},
    {"the sky is blue", 0.2f, 0.15f, skyBlue},
    {"the lawn is green", 0.8f, 0.65f, green},
};
}  // namespace

int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"coaster ride screenshot", kSpots});
}
