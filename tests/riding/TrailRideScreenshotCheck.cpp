// Checks the trail ride's picture: the rider on brown Pepper in the middle, the dirt trail,
// the first gate's banner ahead with the guide arrow on it, the lawn, the sky and the orange
// Gallop button. Usage: check_trail_ride_screenshot FILE
#include "tests/riding/RideScreenshots.h"

namespace {

using sp::test::Rgb;

const sp::test::Seen kSeen[] = {
    {"the sky is light blue", 0.5f, 0.08f, sp::test::skyBlue},
    {"the lawn is green", 0.1f, 0.45f, sp::test::lawnGreen},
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

int main(int argc, char** argv) { return sp::test::checkRide(argc, argv, kSeen); }
