/*
 * Decodes a PNG into three bytes per pixel and samples it by pixel, by fraction, or on a grid that
 * counts colours.
 */
#include "tests/support/Picture.h"

#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace sp::test {

bool Picture::load(const std::string& path, std::string& error) {
    int n = 0;
    // The 3 asks for RGB whatever channels the file has; the offsets in `pixel` rely on it.
    px_ = stbi_load(path.c_str(), &w_, &h_, &n, 3);
    if (!px_) error = "cannot read " + path + ": " + stbi_failure_reason();
    return px_ != nullptr;
}

Picture::~Picture() {
    if (px_) stbi_image_free(px_);
}

Rgb Picture::pixel(int x, int y) const {
    const unsigned char* p = px_ + (static_cast<std::size_t>(y) * w_ + x) * 3;
    return {p[0], p[1], p[2]};
}

Rgb Picture::at(float fx, float fy) const {
    return pixel(static_cast<int>(fx * (w_ - 1)), static_cast<int>(fy * (h_ - 1)));
}

std::size_t Picture::distinctColours() const {
    std::set<int> colours;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            Rgb c = at((x + 0.5f) / 32, (y + 0.5f) / 24);
            // Each channel becomes 0 to 31, so the three fit side by side in 15 bits.
            colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
        }
    return colours.size();
}

}  // namespace sp::test
