/*
 * Stores pixel pictures and paints the built-in ones. Patterns are written as functions from a
 * pixel to a colour with parts from 0 to 1; paint runs them over the picture and toBytes rounds
 * the results. The shapes with soft edges are white and put their form in alpha alone, so a tint
 * can colour them. byName picks a painter and makes a new texture on every call, so keeping one
 * for reuse is up to the caller.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"

namespace sp {

// Sizes below 1 become 1, so there is at least one pixel. The pixel count uses the corrected
// members, which works because the header declares them before pixels_.
Texture::Texture(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(std::size_t(width_) * height_, fill) {}

// Writes outside the picture are ignored and leave the version alone. pixel() has no such check,
// so its callers must stay in range.
void Texture::setPixel(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = c;
    ++version_;
}

void Texture::fill(glm::u8vec4 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    ++version_;
}

glm::u8vec4 toBytes(const glm::vec4& c) {
    // Adding 0.5 makes the cut to bytes round to nearest: 0.5 becomes 128, and 1 becomes 255.5 and
    // is cut to 255. Clamping first keeps the result within a byte.
    glm::vec4 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(k);
}

namespace textures {

namespace {
template <class F>
std::shared_ptr<Texture> paint(int w, int h, const char* name, F f) {
    auto t = std::make_shared<Texture>(w, h);
    t->name = name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, toBytes(f(x, y)));
    return t;
}

// Noise that wraps every `period` units, by blending four shifted samples.
float tiledNoise(float x, float y, float period) {
    // At x = 0 only the sample at x counts, at x = period only the one at x - period. Both read
    // the noise at 0, so opposite edges meet; y works the same way.
    float fx = x / period, fy = y / period;
    float a = perlinNoise(x, y), b = perlinNoise(x - period, y);
    float c = perlinNoise(x, y - period), d = perlinNoise(x - period, y - period);
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}
}  // namespace

std::shared_ptr<Texture> solid(glm::vec4 colour) {
    auto t = std::make_shared<Texture>(1, 1, toBytes(colour));
    t->name = "solid";
    return t;
}

std::shared_ptr<Texture> checker(glm::vec4 a, glm::vec4 b, int size, int cells) {
    cells = std::max(cells, 1);
    auto t = paint(size, size, "checker", [&](int x, int y) {
        // With size 64 and 8 cells, x = 10 gives 80 / 64 = 1, the second column. Multiplying
        // before dividing spreads the cells evenly when the size is not a multiple of them.
        int cx = x * cells / size, cy = y * cells / size;
        return (cx + cy) % 2 == 0 ? a : b;
    });
    t->smooth = false;
    return t;
}

std::shared_ptr<Texture> stripes(glm::vec4 a, glm::vec4 b, int size, int count) {
    count = std::max(count, 1);
    auto t = paint(size, size, "stripes",
                   [&](int x, int) { return (x * count / size) % 2 == 0 ? a : b; });
    t->smooth = false;
    return t;
}

std::shared_ptr<Texture> water(int size) {
    const glm::vec4 deep(0.05f, 0.62f, 0.75f, 1), light(0.55f, 0.93f, 0.95f, 1);
    const float period = 8;
    return paint(size, size, "water", [&](int x, int y) {
        // The picture spans exactly one period, which is what makes its edges join.
        float u = float(x) / size * period, v = float(y) / size * period;
        float n = tiledNoise(u, v, period);
        // Ripples: bright thin bands where the noise crosses a few levels.
        float band = std::abs(std::sin(n * 18.0f));
        // The high power narrows the bands: a band value of 0 gives 1, but 0.5 gives only about
        // 0.016.
        float glint = std::pow(1.0f - band, 6.0f);
        return glm::mix(deep, light, clamp01(0.25f + 0.5f * n + 0.6f * glint));
    });
}

std::shared_ptr<Texture> noise(glm::vec4 a, glm::vec4 b, int size, float scale) {
    // The number of noise units across the picture, made whole and at least 1: a scale of 8.4
    // gives 8.
    const float period = std::max(std::round(scale), 1.0f);
    return paint(size, size, "noise", [&](int x, int y) {
        float n = tiledNoise(float(x) / size * period, float(y) / size * period, period);
        return glm::mix(a, b, clamp01(n));
    });
}

std::shared_ptr<Texture> softDot(int size) {
    auto t = paint(size, size, "dot", [&](int x, int y) {
        // Maps pixel centres to -1..1, so the rim at r = 1 touches the picture's edges and the
        // corners fall outside it.
        glm::vec2 d = (glm::vec2(x, y) + 0.5f) / float(size) * 2.0f - 1.0f;
        float r = glm::length(d);
        float a = clamp01(1 - r);
        // A smooth step, flat at both ends, so neither the centre nor the rim shows a crease.
        return glm::vec4(1, 1, 1, a * a * (3 - 2 * a));
    });
    t->repeat = false;
    return t;
}

// The Sprite loader gives "rounded" a border of 20 to match the default radius, so change the two
// together. The radius must not exceed half the size, or the clamp range below turns inside out.
std::shared_ptr<Texture> roundedRect(int size, int radius) {
    auto t = paint(size, size, "rounded", [&](int x, int y) {
        glm::vec2 p = glm::vec2(x, y) + 0.5f;
        // c is the nearest point of the rectangle inset by the radius: 20 to 44 for the default
        // sizes. The distance to it less the radius is negative inside the shape.
        glm::vec2 c = glm::clamp(p, glm::vec2(float(radius)), glm::vec2(float(size - radius)));
        float d = glm::length(p - c) - radius;
        // Alpha falls from 1 to 0 between half a pixel inside the edge and half a pixel outside;
        // on the edge it is 0.5.
        return glm::vec4(1, 1, 1, clamp01(0.5f - d));
    });
    t->repeat = false;
    return t;
}

std::shared_ptr<Texture> disc(int size) {
    // With the radius at half an even size, the inset rectangle shrinks to the centre point and
    // leaves a circle.
    auto t = roundedRect(size, size / 2);
    t->name = "disc";
    return t;
}

std::shared_ptr<Texture> padlock(int size) {
    // Distances in units of the picture's size: a rounded body below a ring-shaped shackle,
    // with a keyhole cut out of the body.
    auto t = paint(size, size, "lock", [&](int x, int y) {
        const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / float(size);
        const float px = 1.0f / float(size);
        // Signed distance to a rounded box, negative inside. `half` is the full half-size, with
        // the corner radius r included.
        auto box = [](glm::vec2 q, glm::vec2 c, glm::vec2 half, float r) {
            glm::vec2 d = glm::abs(q - c) - half + r;
            return glm::length(glm::max(d, glm::vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - r;
        };
        const float body = box(p, {0.5f, 0.32f}, {0.34f, 0.26f}, 0.08f);
        const glm::vec2 c(0.5f, 0.58f);
        float shackle = std::abs(glm::length(p - c) - 0.2f) - 0.065f;
        // Below the ring's centre, max keeps only the parts of the ring that also lie in two
        // upright strips, which removes its bottom arc. The body's top is at the same height, 0.32
        // + 0.26 = 0.58.
        if (p.y < c.y) shackle = std::max(shackle, std::abs(std::abs(p.x - c.x) - 0.2f) - 0.065f);
        const float hole = std::min(glm::length(p - glm::vec2(0.5f, 0.36f)) - 0.065f,
                                    box(p, {0.5f, 0.26f}, {0.03f, 0.08f}, 0.0f));
        // min joins the body and the shackle; max with the negated distance cuts the keyhole out
        // of both.
        const float d = std::max(std::min(body, shackle), -hole);
        // Dividing by px turns the distance into pixels, so the soft edge is one pixel wide at any
        // picture size.
        return glm::vec4(1, 1, 1, clamp01(0.5f - d / px));
    });
    t->repeat = false;
    return t;
}

// Names must match exactly. The Texture loader asks here first, so these names win over files, and
// null sends it on to the content folder.
std::shared_ptr<Texture> byName(std::string_view name) {
    if (name == "checker") return checker({1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1});
    if (name == "stripes") return stripes({1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1});
    if (name == "water") return water();
    if (name == "noise") return noise({0, 0, 0, 1}, {1, 1, 1, 1});
    if (name == "white") return solid({1, 1, 1, 1});
    if (name == "dot") return softDot();
    if (name == "rounded") return roundedRect();
    if (name == "disc") return disc();
    if (name == "lock") return padlock();
    return nullptr;
}

}  // namespace textures
}  // namespace sp
