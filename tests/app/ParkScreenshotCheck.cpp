// Checks the park's screenshot from its water-world viewpoint: not blank, and the places a
// player sees there in their summer colours. Usage: check_park_screenshot FILE [--print X,Y ...]
// Points are fractions of the picture from its top-left, so any window size works.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/Picture.h"

namespace {

using sp::test::Rgb;

struct Expect {
    const char* what;
    float x, y;
    bool (*ok)(Rgb);
};

bool green(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool turquoise(Rgb c) { return c.b > c.r + 60 && c.g > c.r + 60; }
bool skyBlue(Rgb c) { return c.b > 200 && c.b > c.r + 30; }
bool white(Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; }
bool warm(Rgb c) { return c.r > 170 && c.g > 90 && c.b < 110; }  // orange and yellow

const Expect kExpect[] = {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_park_screenshot FILE [--print X,Y ...]\n");
        return 2;
    }
    sp::test::Picture picture;
    std::string error;
    if (!picture.load(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (argc > 2 && std::strcmp(argv[2], "--print") == 0) {
        for (int i = 3; i < argc; ++i) {
            float fx = 0, fy = 0;
            std::sscanf(argv[i], "%f,%f", &fx, &fy);
            const Rgb c = picture.at(fx, fy);
            std::printf("%s: %d %d %d\n", argv[i], c.r, c.g, c.b);
        }
        return 0;
    }
    int failures = 0;
    const std::size_t colours = picture.distinctColours();
    if (colours < 60) {
        std::printf("FAIL: the picture looks blank (%zu distinct colours)\n", colours);
        ++failures;
    }
    for (const Expect& e : kExpect) {
        const Rgb c = picture.at(e.x, e.y);
        if (e.ok(c)) continue;
        std::printf("FAIL: %s: at (%.2f, %.2f) the pixel is %d %d %d\n", e.what, e.x, e.y, c.r, c.g,
                    c.b);
        ++failures;
    }
    // The guide's column of light over the big splash's start warms the sky behind it.
    const Rgb beam = picture.at(0.465f, 0.08f), beside = picture.at(0.42f, 0.08f);
    if (!(beam.b + 40 < beside.b && beam.r > beside.r + 20)) {
        std::printf(
            "FAIL: no column of light over the start zone: %d %d %d against the sky's %d %d %d\n",
            beam.r, beam.g, beam.b, beside.r, beside.g, beside.b);
        ++failures;
    }
    if (failures == 0)
        std::printf("park screenshot: %zu distinct colours, every check holds\n", colours);
    return failures == 0 ? 0 : 1;
}
