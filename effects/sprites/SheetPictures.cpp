/*
 * Paints the animated sprite sheets in code. Each picture function hands drawSheet a callback that
 * draws one frame for a progress value from 0 to 1. drawSheet runs it for the 16 frames, each
 * through a Cell that offsets into one shared floating-point buffer, then converts that buffer to
 * a byte texture. Shapes blend in call order, so later ones lie on top.
 */
#include "effects/sprites/SheetPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/Texture.h"

namespace sp::sheets {

namespace {

constexpr float kPi = 3.14159265f;

// One frame's cell, in pixels with the origin at the cell's bottom-left; painting composites
// over what is there, with soft antialiased edges.
class Cell {
public:
    // Frames count from the top but y grows upwards, so the row is flipped: frame 5 is column 1,
    // row 1 from the top, giving x0_ = 64 and y0_ = (4 - 1 - 1) * 64 = 128.
    Cell(std::vector<glm::vec4>& pixels, int frame)
        : px_(pixels), x0_((frame % kTiles) * kCell), y0_((kTiles - 1 - frame / kTiles) * kCell) {}

    // Coverage is one half at distance r and fades over `soft` pixels centred there: with r = 5
    // and soft = 3 it is full up to 3.5 and gone at 6.5.
    void disc(glm::vec2 c, float r, glm::vec4 colour, float soft = 1.5f) {
        paint(c, r + soft, colour, [&](glm::vec2 p) {
            return std::clamp((r - glm::distance(p, c)) / soft + 0.5f, 0.0f, 1.0f);
        });
    }
    // Distance is measured in units of the radii and scaled back by the smaller one, so the line
    // is broader towards the longer axis. Both radii must be above 0.
    void ring(glm::vec2 c, glm::vec2 radii, float width, glm::vec4 colour) {
        paint(c, std::max(radii.x, radii.y) + width, colour, [&](glm::vec2 p) {
            const glm::vec2 q = (p - c) / radii;
            const float d = std::abs(glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
            return std::clamp((width * 0.5f - d) / 1.2f + 0.5f, 0.0f, 1.0f);
        });
    }
    // A star of `points` tapering rays, radius r, turned by `turn` radians.
    void star(glm::vec2 c, float r, int points, float turn, glm::vec4 colour) {
        paint(c, r + 2, colour, [&](glm::vec2 p) {
            const glm::vec2 q = p - c;
            const float d = glm::length(q);
            if (d < 0.5f) return 1.0f;
            const float a = std::atan2(q.y, q.x) - turn;
            // The absolute cosine of half the multiplied angle peaks `points` times per turn,
            // every 45 degrees for 8 rays. The power of 8 narrows the peaks, and between rays the
            // reach drops to a quarter of r.
            const float spoke = std::abs(std::cos(a * points * 0.5f));
            const float reach = r * (0.25f + 0.75f * std::pow(spoke, 8.0f));
            return std::clamp((reach - d) / 1.2f + 0.5f, 0.0f, 1.0f);
        });
    }

private:
    template <class Coverage>
    void paint(glm::vec2 c, float extent, glm::vec4 colour, Coverage cover) {
        // Clipping the box to the cell keeps a shape that is too large from spilling into the
        // neighbouring frames.
        const int xa = std::max(0, int(std::floor(c.x - extent))),
                  xb = std::min(kCell - 1, int(std::ceil(c.x + extent)));
        const int ya = std::max(0, int(std::floor(c.y - extent))),
                  yb = std::min(kCell - 1, int(std::ceil(c.y + extent)));
        for (int y = ya; y <= yb; ++y)
            for (int x = xa; x <= xb; ++x) {
                const float a = colour.a * cover(glm::vec2(x + 0.5f, y + 0.5f));
                if (a <= 0) continue;
                glm::vec4& d = px_[std::size_t(y0_ + y) * (kTiles * kCell) + std::size_t(x0_ + x)];
                // Colours are not premultiplied, so the blend divides by the resulting alpha;
                // skipping a <= 0 above keeps that divisor above zero. Half over half gives 0.5 +
                // 0.5 * 0.5 = 0.75.
                const float outA = a + d.a * (1 - a);
                const glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(d) * d.a * (1 - a)) / outA;
                d = glm::vec4(rgb, outA);
            }
    }

    std::vector<glm::vec4>& px_;
    int x0_, y0_;
};

std::shared_ptr<Texture> drawSheet(const char* name,
                                   const std::function<void(Cell&, float)>& frame) {
    const int size = kTiles * kCell;
    std::vector<glm::vec4> pixels(std::size_t(size) * size, glm::vec4(0));
    const int frames = kTiles * kTiles;
    for (int f = 0; f < frames; ++f) {
        Cell cell(pixels, f);
        // Dividing by frames - 1 makes the last frame reach exactly 1, where the three pictures
        // below have faded out completely.
        frame(cell, float(f) / float(frames - 1));
    }
    auto t = std::make_shared<Texture>(size, size, glm::u8vec4(0));
    t->name = name;
    t->repeat = false;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec4 p = pixels[std::size_t(y) * size + x];
            // Clear pixels keep the colour of their neighbourhood so filtering at the edge of
            // a drop does not darken it.
            t->setPixel(x, y, toBytes(p.a > 0 ? p : glm::vec4(1, 1, 1, 0)));
        }
    return t;
}

const glm::vec2 kMiddle(kCell * 0.5f, kCell * 0.5f);

}  // namespace

std::shared_ptr<Texture> coinBurst() {
    return drawSheet("sheet_coinburst", [](Cell& c, float p) {
        const float fade = 1 - std::pow(p, 1.5f);
        c.disc(kMiddle, 5 + 14 * std::sqrt(p), {1, 0.92f, 0.45f, 0.8f * (1 - p) * (1 - p)}, 3);
        for (int i = 0; i < 8; ++i) {
            const float a = i * kPi / 4 + p * 0.6f;
            // The square root makes the sparkles start fast and slow down: distance 3 at the
            // start, 15.5 at a quarter, 28 at the end. With the final radius of 2.5 they stay
            // inside the 32-pixel half cell.
            const float d = 3 + 25 * std::sqrt(p);
            const glm::vec2 at = kMiddle + d * glm::vec2(std::cos(a), std::sin(a));
            const float r = 2.5f + 5.5f * (1 - p);
            c.star(at, r, 4, a, {1, 0.78f, 0.1f, fade});
            c.disc(at, r * 0.3f, {1, 1, 0.85f, fade});
        }
    });
}

std::shared_ptr<Texture> splash() {
    return drawSheet("sheet_splash", [](Cell& c, float p) {
        const glm::vec2 base(kCell * 0.5f, 12);
        const float fade = 1 - std::pow(p, 2.0f);
        c.ring(base, glm::vec2(6 + 22 * p, 2 + 6 * p), 2.5f * (1 - p) + 0.8f,
               {0.85f, 0.97f, 1, 0.9f * fade});
        // Each drop flies out along its own arc: higher near the middle, wider at the sides.
        const float t = 0.05f + 0.95f * p;
        for (int i = 0; i < 9; ++i) {
            const float side = float(i) / 8.0f * 2 - 1;
            const float height = 38 - 16 * std::abs(side) + 3 * float((i * 7) % 3);
            // The factor 4t(1 - t) is a parabola that peaks at 1 for t = 0.5 and returns to 0 at t
            // = 1. The middle drop, i = 4, has height 41 and so tops out at y = 53.
            const glm::vec2 at = base + glm::vec2(side * 27 * t, height * 4 * t * (1 - t));
            c.disc(at, 3.4f * (1 - 0.45f * p), {0.55f, 0.85f, 1, fade});
            c.disc(at + glm::vec2(-0.8f, 0.8f), 1.3f * (1 - 0.45f * p), {1, 1, 1, fade});
        }
    });
}

std::shared_ptr<Texture> spark() {
    return drawSheet("sheet_spark", [](Cell& c, float p) {
        // Brightness climbs from 0.4 to 1 over the first quarter and then falls evenly to 0: frame
        // 3 (p = 0.2) gives 0.88, frame 6 (p = 0.4) gives 0.8.
        const float flare = p < 0.25f ? 0.4f + 0.6f * p / 0.25f : 1 - (p - 0.25f) / 0.75f;
        const float r = 8 + 22 * flare;
        c.disc(kMiddle, 4 + 8 * flare, {1, 0.9f, 0.4f, 0.6f * flare}, 4);
        c.star(kMiddle, r, 8, p * 1.2f, {1, 0.85f, 0.2f, 0.9f * flare});
        c.star(kMiddle, r * 0.55f, 4, p * 1.2f + kPi / 4, {1, 1, 0.9f, flare});
    });
}

void registerSheetPictures() {
    AssetLibrary& a = assets();
    a.put("Texture", "sheet_coinburst", coinBurst());
    a.put("Texture", "sheet_splash", splash());
    a.put("Texture", "sheet_spark", spark());
}

}  // namespace sp::sheets
