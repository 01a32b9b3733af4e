// Checks a screenshot of the showcase: not blank, and chosen pixels in the colour ranges
// the scene puts there. Usage: check_screenshot FILE [--print X,Y ...]
// Points are given as fractions of the picture, so any window size works.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/Picture.h"

namespace {

using sp::test::Rgb;

struct Expect {
    const char* what;
    float x, y;  // fractions from the top-left
    bool (*ok)(Rgb);
};

// Single pixels; the title text and the locked button's look are checked after these.
const Expect kExpect[] = {
    {"sky at the top is light blue", 0.5f, 0.03f,
     [](Rgb c) { return c.b > 200 && c.b > c.r + 30; }},
    {"lawn at the bottom is green", 0.5f, 0.92f,
     [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }},
    {"panel is near white", 0.33f, 0.2f, [](Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }},
    {"splash button is turquoise", 0.06f, 0.39f,
     [](Rgb c) { return c.g > c.r + 80 && c.b > c.r + 80; }},
    {"pool water is turquoise", 0.62f, 0.55f,
     [](Rgb c) { return c.b > c.r + 60 && c.g > c.r + 40; }},
    {"progress bar is orange", 0.06f, 0.25f,
     [](Rgb c) { return c.r > 200 && c.g > 100 && c.g < 200 && c.b < 90; }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_screenshot FILE [--print X,Y ...]\n");
        return 2;
    }
    sp::test::Picture picture;
    std::string error;
    if (!picture.load(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto at = [&](float fx, float fy) { return picture.at(fx, fy); };
    if (argc > 2 && std::strcmp(argv[2], "--print") == 0) {
        for (int i = 3; i < argc; ++i) {
            float fx = 0, fy = 0;
            std::sscanf(argv[i], "%f,%f", &fx, &fy);
            Rgb c = at(fx, fy);
            std::printf("%s: %d %d %d\n", argv[i], c.r, c.g, c.b);
        }
        return 0;
    }
    int failures = 0;
    // Not blank: many distinct colours across a grid of samples.
    const std::size_t colours = picture.distinctColours();
    if (colours < 40) {
        std::printf("FAIL: the picture looks blank (%zu distinct colours in 768 samples)\n",
                    colours);
        ++failures;
    }
    for (const Expect& e : kExpect) {
        Rgb c = at(e.x, e.y);
        const bool good = e.ok(c);
        std::printf("%s: %s (%d %d %d at %.2f,%.2f)\n", good ? "ok" : "FAIL", e.what, c.r, c.g, c.b,
                    e.x, e.y);
        failures += !good;
    }
    // Title text: some pixel of its line is dark blue-grey, darker than the panel.
    bool text = false;
    for (float x = 0.04f; x < 0.26f && !text; x += 0.002f) {
        Rgb c = at(x, 0.095f);
        text = c.r < 120 && c.b > c.r + 30;
    }
    std::printf("%s: panel title text is dark blue\n", text ? "ok" : "FAIL");
    failures += !text;
    // The locked button shows its disabled look: paler (more see-through) than the live one.
    Rgb live = at(0.06f, 0.39f), locked = at(0.29f, 0.39f);
    const bool paler = locked.r > live.r + 30;
    std::printf("%s: locked button is paler than the splash button (%d vs %d red)\n",
                paler ? "ok" : "FAIL", locked.r, live.r);
    failures += !paler;
    return failures == 0 ? 0 : 1;
}
