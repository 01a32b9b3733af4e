#pragma once
// What both ride pictures' checkers share: points of the picture (fractions from its top-left,
// so any window size works) that must show their colour. Usage of a checker: CHECKER FILE
// [--print X,Y ...] (prints the colours there instead, for choosing points).
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/Picture.h"

namespace sp::test {

struct Spot {
    const char* what;
    float x, y;
    bool (*ok)(Rgb);
};

inline bool green(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
inline bool turquoise(Rgb c) { return c.b > c.r + 60 && c.g > c.r + 60; }
inline bool skyBlue(Rgb c) { return c.b > 200 && c.b > c.r + 30; }
inline bool red(Rgb c) { return c.r > 150 && c.r > c.g + 90 && c.r > c.b + 90; }
inline bool warm(Rgb c) { return c.r > 170 && c.g > 90 && c.b < 110; }  // orange and yellow
inline bool blue(Rgb c) { return c.b > c.r + 80 && c.b > c.g + 20; }

template <std::size_t N>
int checkPicture(int argc, char** argv, const char* name, const Spot (&spots)[N]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [--print X,Y ...]\n", name);
        return 2;
    }
    Picture picture;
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
    for (const Spot& s : spots) {
        const Rgb c = picture.at(s.x, s.y);
        if (s.ok(c)) continue;
        std::printf("FAIL: %s: at (%.2f, %.2f) the pixel is %d %d %d\n", s.what, s.x, s.y, c.r, c.g,
                    c.b);
        ++failures;
    }
    if (failures == 0) std::printf("%s: %zu distinct colours, every check holds\n", name, colours);
    return failures == 0 ? 0 : 1;
}

}  // namespace sp::test
