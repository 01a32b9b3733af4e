/*
 * Paints the dart board into one coloured mesh when the component is created. onCreate asks build
 * for the mesh, and build goes from the outer ring through the twenty sectors to the bulls,
 * handing each band to a Painter. Wedges and digit strokes alike end in Painter's quad, which
 * appends corners, colours and triangle indices to shared arrays. Those arrays are moved into the
 * Mesh at the end, so all painting has to come before that.
 */
#include "sports/darts/DartBoardFace.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace sp {

namespace {

constexpr int kBoardOrder[20] = {20, 1,  18, 4,  13, 6,  10, 15, 2,  17,
                                 3,  19, 7,  16, 8,  11, 14, 9,  12, 5};
constexpr float kSector = 18;
// Arcs are drawn as straight chords: 6 steps make each 3 degrees here, and the 48 of a full ring
// make each 7.5.
constexpr int kStepsPerSector = 6;
constexpr int kBullSteps = 48;

const glm::vec4 kBlack{0.1f, 0.1f, 0.1f, 1}, kCream{0.96f, 0.9f, 0.74f, 1},
    kRed{0.86f, 0.16f, 0.14f, 1}, kGreen{0.1f, 0.58f, 0.25f, 1}, kRing{0.16f, 0.16f, 0.18f, 1},
    kDigit{1, 1, 1, 1};

// Seven-segment strokes of each digit: a top, b top right, c bottom right, d bottom,
// e bottom left, f top left, g middle.
constexpr const char* kSegments[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                       "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

// Vertices and colours grow in step, one colour to each vertex, and triangles holds indices into
// both.
struct Painter {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> triangles;

    // A quad whose corners run clockwise as the thrower sees them (from -Z).
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
        // Taken before the corners go in, because indices count from the start of the whole mesh:
        // with 4 vertices present the two triangles are 4, 5, 6 and 4, 6, 7.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec3& p : {a, b, c, d}) {
            vertices.push_back(p);
            colors.push_back(color);
        }
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // An annular wedge from `from` to `to` degrees clockwise from straight up.
    void wedge(float inner, float outer, float from, float to, int steps, glm::vec4 color,
               float z = 0) {
        for (int i = 0; i < steps; ++i) {
            const float a0 = glm::radians(from + (to - from) * float(i) / float(steps));
            // The end angle uses the same formula as the next step's start, so neighbouring quads
            // meet without a crack.
            const float a1 = glm::radians(from + (to - from) * float(i + 1) / float(steps));
            auto at = [z](float r, float a) {
                return glm::vec3(r * std::sin(a), r * std::cos(a), z);
            };
            // With an inner radius of 0 the first and last corners coincide and the quad shrinks
            // to a plain triangle, which is how the inner bull is filled.
            quad(at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1), color);
        }
    }
    // An upright rectangle, its lower left corner at `min`.
    void box(glm::vec2 min, glm::vec2 size, float z, glm::vec4 color) {
        quad({min.x, min.y, z}, {min.x, min.y + size.y, z}, {min.x + size.x, min.y + size.y, z},
             {min.x + size.x, min.y, z}, color);
    }
    // A number written upright and centred on `centre`, `height` tall.
    void number(int n, glm::vec2 centre, float height, float z) {
        // Digits index kSegments directly, so n must not be negative: a minus sign would reach
        // outside the table.
        const std::string text = std::to_string(n);
        const float w = height * 0.55f, t = height * 0.15f, gap = height * 0.2f;
        // Gaps lie only between digits: two digits at height 1 take 1.1 + 0.2 = 1.3, so the first
        // starts 0.65 left of the centre.
        const float total = float(text.size()) * w + float(text.size() - 1) * gap;
        glm::vec2 origin{centre.x - total / 2, centre.y - height / 2};
        for (char ch : text) {
            const float half = height / 2;
            for (const char* s = kSegments[ch - '0']; *s; ++s) {
                const glm::vec2 o = origin;
                switch (*s) {
                    case 'a': box({o.x, o.y + height - t}, {w, t}, z, kDigit); break;
                    case 'b': box({o.x + w - t, o.y + half}, {t, half}, z, kDigit); break;
                    case 'c': box({o.x + w - t, o.y}, {t, half}, z, kDigit); break;
                    case 'd': box({o.x, o.y}, {w, t}, z, kDigit); break;
                    case 'e': box({o.x, o.y}, {t, half}, z, kDigit); break;
                    case 'f': box({o.x, o.y + half}, {t, half}, z, kDigit); break;
                    case 'g': box({o.x, o.y + half - t / 2}, {w, t}, z, kDigit); break;
                }
            }
            origin.x += w + gap;
        }
    }
};

}  // namespace

void DartBoardFace::describe(TypeBuilder<DartBoardFace>& t) {
    t.field("bull", &DartBoardFace::bull).within(0, 100);
    t.field("outerBull", &DartBoardFace::outerBull).within(0, 100);
    t.field("trebleInner", &DartBoardFace::trebleInner).within(0, 100);
    t.field("trebleOuter", &DartBoardFace::trebleOuter).within(0, 100);
    t.field("doubleInner", &DartBoardFace::doubleInner).within(0, 100);
    t.field("doubleOuter", &DartBoardFace::doubleOuter).within(0, 100);
    t.field("rim", &DartBoardFace::rim).within(0, 100);
    t.field("startAngle", &DartBoardFace::startAngle).within(-360, 360);
}

// The mesh is built once, here; without a MeshFilter nothing is built, and radii changed later do
// not show until build is run again.
void DartBoardFace::onCreate() {
    if (MeshFilter* filter = object().getComponent<MeshFilter>()) filter->mesh = build();
}

std::shared_ptr<Mesh> DartBoardFace::build() const {
    Painter p;
    p.wedge(doubleOuter, rim, 0, 360, kBullSteps, kRing);
    for (int i = 0; i < 20; ++i) {
        // With startAngle 0, i = 3 spans 54 to 72 degrees and carries the 4, the same span the
        // default scoring angles give it.
        const float from = startAngle + kSector * float(i), to = from + kSector;
        const bool dark = i % 2 == 0;
        const glm::vec4 single = dark ? kBlack : kCream, band = dark ? kRed : kGreen;
        p.wedge(outerBull, trebleInner, from, to, kStepsPerSector, single);
        p.wedge(trebleInner, trebleOuter, from, to, kStepsPerSector, band);
        p.wedge(trebleOuter, doubleInner, from, to, kStepsPerSector, single);
        p.wedge(doubleInner, doubleOuter, from, to, kStepsPerSector, band);
        const float middle = glm::radians(from + kSector / 2);
        const float r = (doubleOuter + rim) / 2;
        // Numbers sit a hair in front of the ring, so they are never hidden in it.
        p.number(kBoardOrder[i], {r * std::sin(middle), r * std::cos(middle)},
                 (rim - doubleOuter) * 0.55f, -0.002f);
    }
    p.wedge(bull, outerBull, 0, 360, kBullSteps, kGreen);
    p.wedge(0, bull, 0, 360, kBullSteps, kRed);

    auto mesh = std::make_shared<Mesh>();
    mesh->name = "dartboard";
    // Counted before the move below, after which the vector's size can no longer be relied on.
    const std::size_t n = p.vertices.size();
    mesh->setVertices(std::move(p.vertices));
    mesh->setColors(std::move(p.colors));
    mesh->setUV(std::vector<glm::vec2>(n, glm::vec2(0.5f)));
    mesh->setTriangles(std::move(p.triangles));
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace sp
