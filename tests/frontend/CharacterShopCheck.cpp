// Checks a screenshot of the character shop as a new player first sees it: the free boy in
// 3D on his stand, the cash, the way on and back, and no buy button or left arrow yet.
// Usage: check_character_shop FILE. Points are fractions of the picture from the top-left.
#include <cstdio>
#include <string>

#include "tests/support/Picture.h"

namespace {

using sp::test::Rgb;

struct Expect {
    const char* what;
    float x, y;
    bool (*ok)(Rgb);
};

bool green(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; }

const Expect kExpect[] = {
    {"the boy's blue shirt in the middle", 0.5f, 0.33f,
     [](Rgb c) { return c.b > 200 && c.b > c.r + 120; }},
    {"his yellow stand below him", 0.5f, 0.68f,
     [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 120; }},
    {"the gold coin of the cash badge", 0.04f, 0.07f,
     [](Rgb c) { return c.r > 220 && c.g > 160 && c.b < 90; }},
    {"the white right arrow", 0.765f, 0.42f,
     [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }},
    {"no left arrow on the first character", 0.21f, 0.42f, green},
    {"the green play button", 0.865f, 0.87f, green},
    {"the blue back button", 0.125f, 0.88f,
     [](Rgb c) { return c.b > 150 && c.b > c.r + 100 && c.g < 160; }},
    {"no buy button for a free character", 0.6f, 0.88f, green},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_character_shop FILE\n");
        return 2;
    }
    sp::test::Picture picture;
    std::string error;
    if (!picture.load(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int failures = 0;
    for (const Expect& e : kExpect) {
        const Rgb c = picture.at(e.x, e.y);
        if (!e.ok(c)) {
            std::printf("FAIL: %s: at %.3f,%.3f found %d %d %d\n", e.what, e.x, e.y, c.r, c.g, c.b);
            ++failures;
        }
    }
    if (failures == 0)
        std::printf("character shop screenshot: %zu checks passed\n", std::size(kExpect));
    return failures == 0 ? 0 : 1;
}
