#pragma once
// What the ride pictures share: each checker lists the things a player sees at points of its
// picture (fractions from its top-left, so any window size works) and what colour each must be.
#include <cstdio>
#include <string>

#include "tests/support/Picture.h"

namespace sp::test {

struct Seen {
    const char* what;
    float x, y;
    bool (*ok)(Rgb);
};

inline bool skyBlue(Rgb c) { return c.b > 200 && c.b > c.r + 30; }
inline bool lawnGreen(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }

// 0 when every point holds and the picture is not blank (a flat-shaded scene has a few dozen
// colours; a blank or one-colour frame a handful), 1 otherwise, saying what is wrong.
template <std::size_t N>
int checkRide(int argc, char** argv, const Seen (&seen)[N]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    Picture picture;
    std::string error;
    if (!picture.load(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int failures = 0;
    if (const std::size_t colours = picture.distinctColours(); colours < 24) {
        std::printf("FAIL: the picture looks blank (%zu distinct colours)\n", colours);
        ++failures;
    }
    for (const Seen& s : seen) {
        const Rgb c = picture.at(s.x, s.y);
        if (s.ok(c)) continue;
        std::printf("FAIL: %s: at (%.2f, %.2f) the pixel is %d %d %d\n", s.what, s.x, s.y, c.r, c.g,
                    c.b);
        ++failures;
    }
    return failures ? 1 : 0;
}

}  // namespace sp::test
