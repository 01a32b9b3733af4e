#pragma once
// A screenshot read back for checking: pixels by position or by fraction of the picture, and
// whether it is blank.
#include <cstddef>
#include <string>

namespace sp::test {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    // False, with `error` set, when the file cannot be read as a picture.
    bool load(const std::string& path, std::string& error);
    ~Picture();

    int width() const { return w_; }
    int height() const { return h_; }
    Rgb pixel(int x, int y) const;
    // fx, fy: fractions from the top-left.
    Rgb at(float fx, float fy) const;
    // Distinct colours (in steps of 8) among a 32x24 grid of samples; a blank frame has few.
    std::size_t distinctColours() const;

private:
    unsigned char* px_ = nullptr;
    int w_ = 0, h_ = 0;
};

}  // namespace sp::test
