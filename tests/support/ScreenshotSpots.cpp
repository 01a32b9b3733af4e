/*
 * Judges a screenshot by sampling pixels and testing each with a loose colour predicate.
 * checkScreenshot loads the picture, then either prints the colours at given points or adds up the
 * failures from the blank test, the spots and the optional extra check.
 */
#include "tests/support/ScreenshotSpots.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace sp::test {

// Comparisons are strict: with red and blue at 100, green needs at least 141.
bool green(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
// The colour tests overlap: (60, 190, 230) passes as turquoise, skyBlue and blue.
bool turquoise(Rgb c) { return c.b > c.r + 60 && c.g > c.r + 60; }
bool skyBlue(Rgb c) { return c.b > 200 && c.b > c.r + 30; }
bool blue(Rgb c) { return c.b > c.r + 80 && c.b > c.g + 20; }
bool red(Rgb c) { return c.r > 150 && c.r > c.g + 90 && c.r > c.b + 90; }
bool warm(Rgb c) { return c.r > 170 && c.g > 90 && c.b < 110; }
bool white(Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; }

int failedSpots(const Picture& picture, std::span<const Spot> spots, const char* where) {
    int failures = 0;
    // Carries on after a failure, so one run reports all the bad spots.
    for (const Spot& s : spots) {
        const Rgb c = picture.at(s.x, s.y);
        if (s.ok(c)) continue;
        std::printf("FAIL: %s%s%s: at (%.2f, %.2f) the pixel is %d %d %d\n", where ? where : "",
                    where ? ": " : "", s.what, s.x, s.y, c.r, c.g, c.b);
        ++failures;
    }
    return failures;
}

int checkScreenshot(int argc, char** argv, const ScreenshotCheck& check) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [--print X,Y ...]\n", argv[0]);
        return 2;
    }
    Picture picture;
    std::string error;
    if (!picture.load(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The option is recognised only directly after the file name.
    if (argc > 2 && std::strcmp(argv[2], "--print") == 0) {
        for (int i = 3; i < argc; ++i) {
            float fx = 0, fy = 0;
            if (std::sscanf(argv[i], "%f,%f", &fx, &fy) != 2 || fx < 0 || fx > 1 || fy < 0 ||
                fy > 1) {
                std::fprintf(stderr, "%s: a point is X,Y, each a fraction from 0 to 1\n", argv[i]);
                return 2;
            }
            const Rgb c = picture.at(fx, fy);
            std::printf("%s: %d %d %d\n", argv[i], c.r, c.g, c.b);
        }
        return 0;
    }
    int failures = 0;
    const std::size_t colours = picture.distinctColours();
    // The count is unsigned, so a minimum of 0 turns this test off.
    if (colours < check.minColours) {
        std::printf("FAIL: the picture looks blank (%zu distinct colours)\n", colours);
        ++failures;
    }
    failures += failedSpots(picture, check.spots);
    if (check.more) failures += check.more(picture);
    if (failures == 0)
        std::printf("%s: %zu distinct colours, every check holds\n", check.name, colours);
    // The number of failures is reduced to 0 or 1, which keeps 2 for a wrong command line.
    return failures == 0 ? 0 : 1;
}

}  // namespace sp::test
