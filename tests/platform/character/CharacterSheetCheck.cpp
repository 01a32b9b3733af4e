// Checks a screenshot of the character contact sheet: not blank, and in every cell of the grid
// the figure that belongs there (a blue shirt, a brown coat, a grey shark) with a white label
// under it. Usage: check_character_sheet FILE. Places are fractions of the picture, so any
// 16:9 window size works.
#include <cstdio>

#include "tests/support/Picture.h"

namespace {

using sp::test::Rgb;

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_character_sheet FILE\n");
        return 2;
    }
    sp::test::Picture picture;
    std::string error;
    if (!picture.load(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const int w = picture.width(), h = picture.height();
    // Pixels in a box of fractions that pass a test.
    auto count = [&](float x0, float y0, float x1, float y1, bool (*ok)(Rgb)) {
        int hits = 0;
        for (int y = int(y0 * h); y < int(y1 * h); ++y)
            for (int x = int(x0 * w); x < int(x1 * w); ++x) hits += ok(picture.pixel(x, y));
        return hits;
    };
    int failures = 0;
    const std::size_t colours = picture.distinctColours();
    if (colours < 20) {
        std::printf("FAIL: the picture looks blank (%zu distinct colours in 768 samples)\n",
                    colours);
        ++failures;
    }
    // A figure of a few hundred pixels at 1600x900; scaled with the picture's area.
    const int need = static_cast<int>(40.0 * w * h / (1600.0 * 900.0)) + 1;
    for (int r = 0; r < int(sizeof kRows / sizeof kRows[0]); ++r) {
        const Row& row = kRows[r];
        for (int col = 0; row.figures[col]; ++col) {
            const char f = row.figures[col];
            const float x = kColumnX[col];
            bool (*ok)(Rgb) = f == 'h' ? shirt : f == 'H' ? coat : sharkSkin;
            const char* what = f == 'h'   ? "a humanoid's shirt"
                               : f == 'H' ? "a horse's coat"
                                          : "a shark";
            const int body =
                count(x - 0.05f, row.labelY - 0.17f, x + 0.05f, row.labelY - 0.015f, ok);
            const int text =
                count(x - 0.05f, row.labelY - 0.015f, x + 0.05f, row.labelY + 0.02f, label);
            const bool good = body >= need && text >= need / 2;
            std::printf("%s: row %d column %d shows %s (%d pixels) and a label (%d pixels)\n",
                        good ? "ok" : "FAIL", r, col, what, body, text);
            failures += !good;
        }
    }
    // Empty cells stay lawn: the grid is where the checks think it is.
    const int stray = count(0.85f, 0.52f, 0.95f, 0.69f, shirt);
    std::printf("%s: the empty end of the third row has no figure (%d shirt pixels)\n",
                stray < need ? "ok" : "FAIL", stray);
    failures += stray >= need;
    return failures == 0 ? 0 : 1;
}
