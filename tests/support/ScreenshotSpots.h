#pragma once
// What every screenshot checker shares: points of the picture (fractions from its top-left, so
// any window size works) that must show their colour, the colours a summer park is drawn in,
// and the checker's main. Usage of a checker: CHECKER FILE [--print X,Y ...] (prints the colours
// at those points instead, for choosing them).
#include <cstddef>
#include <span>

#include "tests/support/Picture.h"

namespace sp::test {

struct Spot {
    const char* what;  // what a player sees there, as a failure says it
    float x, y;
    bool (*ok)(Rgb);
};

bool green(Rgb c);      // lawn, hills, hedges
bool turquoise(Rgb c);  // pool water
bool skyBlue(Rgb c);
bool blue(Rgb c);  // shirts, signs
bool red(Rgb c);
bool warm(Rgb c);  // orange and yellow
bool white(Rgb c);

// The spots of `picture` that do not show their colour, each said on a FAIL line (naming
// `where` first when given, for a checker of more than one picture); returns how many.
int failedSpots(const Picture& picture, std::span<const Spot> spots, const char* where = nullptr);

struct ScreenshotCheck {
    const char* name;  // says what was checked on the line that all is well
    std::span<const Spot> spots;
    // Fewer distinct colours than this (see Picture::distinctColours) and the picture counts
    // as blank: a flat-shaded scene has a few dozen; 0 leaves it to the spots.
    std::size_t minColours = 60;
    // Checks that one point cannot make (a point against another, a row of text): says each
    // failure on a FAIL line and returns how many.
    int (*more)(const Picture&) = nullptr;
};

// A checker's whole main: 0 when the picture is not blank and every check holds, 1 when some
// check fails or the file is not a picture, 2 for a wrong command line.
int checkScreenshot(int argc, char** argv, const ScreenshotCheck& check);

}  // namespace sp::test
