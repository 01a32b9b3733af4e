// Checks the park's screenshot from its water-world viewpoint: not blank, and the places a
// player sees there in their summer colours.
#include <cstdio>

#include "tests/support/ScreenshotSpots.h"

namespace {

using namespace sp::test;

const Spot kSpots[] = {
    {"sky above the park is light blue", 0.3f, 0.08f, skyBlue},
    {"the sea beyond the hedge is blue", 0.05f, 0.40f,
     [](Rgb c) { return c.b > c.r + 80 && c.b > 150; }},
    {"the lawn is green", 0.16f, 0.46f, green},
    {"the tower is white", 0.49f, 0.4f, white},  // beside the lift shaft's glass
    {"the tower's deck is blue", 0.5f, 0.31f, [](Rgb c) { return c.b > 200 && c.b > c.r + 120; }},
    {"the tower's roof is orange", 0.5f, 0.2f, warm},
    {"the left slide is yellow", 0.36f, 0.38f, warm},
    {"the right slide is orange", 0.63f, 0.57f, warm},
    {"the family pool is turquoise", 0.36f, 0.86f, turquoise},
    {"the wading pool is turquoise", 0.2f, 0.62f, turquoise},
};

// The guide's column of light over the big splash's start warms the sky behind it.
int guideBeam(const Picture& picture) {
    const Rgb beam = picture.at(0.465f, 0.08f), beside = picture.at(0.42f, 0.08f);
    if (beam.b + 40 < beside.b && beam.r > beside.r + 20) return 0;
    std::printf(
        "FAIL: no column of light over the start zone: %d %d %d against the sky's %d %d %d\n",
        beam.r, beam.g, beam.b, beside.r, beside.g, beside.b);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"park screenshot", kSpots, 60, guideBeam});
}
