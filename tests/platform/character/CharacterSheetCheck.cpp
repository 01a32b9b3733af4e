// Checks a screenshot of the character contact sheet: not blank, and in every cell of the grid
// the figure that belongs there (a blue shirt, a brown coat, a grey shark) with a white label
// under it. Places are fractions of the picture, so any 16:9 window size works.
#include <cstdio>
#include <iterator>

#include "tests/support/ScreenshotSpots.h"

namespace {

using namespace sp::test;

// Pool water is blue too, but far greener than the shirt.
bool shirt(Rgb c) { return c.b > 150 && c.b > c.r + 80 && c.g > c.r + 20 && c.g * 4 < c.b * 3; }
bool coat(Rgb c) { return c.r > 90 && c.r > c.g + 25 && c.g > c.b + 10; }
bool sharkSkin(Rgb c) {
    return c.r > 70 && c.b > c.r + 8 && c.b < c.r + 50 && c.g > c.r - 5 && c.g < c.b + 5;
}
bool label(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }

struct Row {
    float labelY;         // the label line, from the top
    const char* figures;  // one letter per column: h humanoid, H horse, s shark
};
const float kColumnX[8] = {0.130f, 0.236f, 0.341f, 0.447f, 0.553f, 0.658f, 0.764f, 0.870f};
const Row kRows[] = {
    {0.29f, "hhhhhhhh"}, {0.49f, "hhhhhhhh"}, {0.70f, "hhhhh"}, {0.90f, "HHHHssss"}};

// Pixels in a box of fractions that pass a test.
int count(const Picture& picture, float x0, float y0, float x1, float y1, bool (*ok)(Rgb)) {
    const int w = picture.width(), h = picture.height();
    int hits = 0;
    for (int y = int(y0 * h); y < int(y1 * h); ++y)
        for (int x = int(x0 * w); x < int(x1 * w); ++x) hits += ok(picture.pixel(x, y));
    return hits;
}

int figuresAndLabels(const Picture& picture) {
    int failures = 0;
    // A figure of a few hundred pixels at 1600x900; scaled with the picture's area.
    const int need =
        static_cast<int>(40.0 * picture.width() * picture.height() / (1600.0 * 900.0)) + 1;
    for (int r = 0; r < int(std::size(kRows)); ++r) {
        const Row& row = kRows[r];
        for (int col = 0; row.figures[col]; ++col) {
            const char f = row.figures[col];
            const float x = kColumnX[col];
            bool (*ok)(Rgb) = f == 'h' ? shirt : f == 'H' ? coat : sharkSkin;
            const char* what = f == 'h'   ? "a humanoid's shirt"
                               : f == 'H' ? "a horse's coat"
                                          : "a shark";
            const int body =
                count(picture, x - 0.05f, row.labelY - 0.17f, x + 0.05f, row.labelY - 0.015f, ok);
            const int text = count(picture, x - 0.05f, row.labelY - 0.015f, x + 0.05f,
                                   row.labelY + 0.02f, label);
            if (body >= need && text >= need / 2) continue;
            std::printf("FAIL: row %d column %d shows %s (%d pixels) and a label (%d pixels)\n", r,
                        col, what, body, text);
            ++failures;
        }
    }
    // Empty cells stay lawn: the grid is where the checks think it is.
    if (const int stray = count(picture, 0.85f, 0.52f, 0.95f, 0.69f, shirt); stray >= need) {
        std::printf("FAIL: the empty end of the third row has a figure (%d shirt pixels)\n", stray);
        ++failures;
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"character sheet screenshot", {}, 20, figuresAndLabels});
}
