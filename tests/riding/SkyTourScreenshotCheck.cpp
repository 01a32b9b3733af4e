// Checks the sky tour's picture: the orange helicopter in the middle over the green hill, the
// yellow ring to fly through on the left, the sky. Usage: check_sky_tour_screenshot FILE
#include "tests/riding/RideScreenshots.h"

namespace {

using sp::test::Rgb;

const sp::test::Seen kSeen[] = {
    {"the sky is light blue", 0.5f, 0.08f, sp::test::skyBlue},
    {"the hill is green", 0.5f, 0.75f, sp::test::lawnGreen},
    {"the helicopter is orange", 0.48f, 0.5f,
     [](Rgb c) { return c.r > 150 && c.g > 60 && c.g < 170 && c.b < 70; }},
    {"the ring is yellow", 0.05f, 0.35f, [](Rgb c) { return c.r > 150 && c.g > 130 && c.b < 70; }},
};

}  // namespace

int main(int argc, char** argv) { return sp::test::checkRide(argc, argv, kSeen); }
