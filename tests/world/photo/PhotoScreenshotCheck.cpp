// Checks the photo camera drawn for real: the shot of scenes/test/PhotoTest.yaml is saved as a
// PNG in the pictures folder (SP_PHOTO_DIR) at the screen's size, shows the three blocks in
// front of the photo camera (not the window's own view, not a blank picture), and is shown in
// the middle of the screen. Usage: check_photo_screenshot SCREENSHOT.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ScreenshotSpots.h"

namespace {

using namespace sp::test;

bool redBlock(Rgb c) { return c.r > 150 && c.g < 110 && c.b < 110; }
bool yellowBlock(Rgb c) { return c.r > 170 && c.g > 140 && c.b < 110; }
bool blueBlock(Rgb c) { return c.b > 130 && c.b > c.r + 50; }

// The blocks at 30 degrees from 7 m: red left, yellow in the middle, blue right.
const Spot kInPhoto[] = {{"the red block", 0.17f, 0.63f, redBlock},
                         {"the yellow block", 0.5f, 0.63f, yellowBlock},
                         {"the blue block", 0.83f, 0.63f, blueBlock},
                         {"the sky", 0.5f, 0.08f, blueBlock}};
// The photo shown over the middle half of the screen.
const Spot kOnScreen[] = {{"the photo's red block", 0.335f, 0.565f, redBlock},
                          {"the photo's yellow block", 0.5f, 0.565f, yellowBlock},
                          {"the photo's blue block", 0.665f, 0.565f, blueBlock}};

}  // namespace

int main(int argc, char** argv) {
    const char* dir = std::getenv("SP_PHOTO_DIR");
    if (argc < 2 || !dir) {
        std::fprintf(stderr, "usage: SP_PHOTO_DIR=DIR check_photo_screenshot SCREENSHOT.png\n");
        return 2;
    }
    std::vector<std::filesystem::path> photos;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".png") photos.push_back(e.path());
    if (photos.size() != 1) {
        std::printf("FAIL: %zu photos in %s, one expected\n", photos.size(), dir);
        return 1;
    }
    Picture screen, photo;
    std::string error;
    if (!screen.load(argv[1], error) || !photo.load(photos[0].string(), error)) {
        std::printf("FAIL: %s\n", error.c_str());
        return 1;
    }
    int failed = 0;
    if (photo.width() != screen.width() || photo.height() != screen.height()) {
        std::printf("FAIL: the photo is %dx%d, the screen %dx%d\n", photo.width(), photo.height(),
                    screen.width(), screen.height());
        ++failed;
    }
    if (photo.distinctColours() < 8) {
        std::printf("FAIL: the photo is nearly blank (%zu colours)\n", photo.distinctColours());
        ++failed;
    }
    failed += failedSpots(photo, kInPhoto, "photo");
    failed += failedSpots(screen, kOnScreen, "screen");
    if (failed) return 1;
    std::printf("photo %s: %dx%d, %zu colours; shown on the screen\n", photos[0].filename().c_str(),
                photo.width(), photo.height(), photo.distinctColours());
    return 0;
}
