// Checks a screenshot of the showcase: not blank, and chosen pixels in the colour ranges
// the scene puts there.
#include <cstdio>

#include "tests/support/ScreenshotSpots.h"

namespace {

using namespace sp::test;

// Single pixels; the title text and the locked button's look are checked after these.
const Spot kSpots[] = {
    {"sky at the top is light blue", 0.5f, 0.03f, skyBlue},
    {"lawn at the bottom is green", 0.5f, 0.92f, green},
    {"panel is near white", 0.33f, 0.2f, [](Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }},
    {"splash button is turquoise", 0.06f, 0.39f,
     [](Rgb c) { return c.g > c.r + 80 && c.b > c.r + 80; }},
    {"pool water is turquoise", 0.62f, 0.55f,
     [](Rgb c) { return c.b > c.r + 60 && c.g > c.r + 40; }},
    {"progress bar is orange", 0.06f, 0.25f,
     [](Rgb c) { return c.r > 200 && c.g > 100 && c.g < 200 && c.b < 90; }},
};

int titleAndLockedButton(const Picture& picture) {
    int failures = 0;
    // Title text: some pixel of its line is dark blue-grey, darker than the panel.
    bool text = false;
    for (float x = 0.04f; x < 0.26f && !text; x += 0.002f) {
        const Rgb c = picture.at(x, 0.095f);
        text = c.r < 120 && c.b > c.r + 30;
    }
    if (!text) {
        std::printf("FAIL: the panel's title text is not dark blue\n");
        ++failures;
    }
    // The locked button shows its disabled look: paler (more see-through) than the live one.
    const Rgb live = picture.at(0.06f, 0.39f), locked = picture.at(0.29f, 0.39f);
    if (locked.r <= live.r + 30) {
        std::printf("FAIL: the locked button is not paler than the splash button (%d vs %d red)\n",
                    locked.r, live.r);
        ++failures;
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    return checkScreenshot(argc, argv, {"showcase screenshot", kSpots, 40, titleAndLockedButton});
}
