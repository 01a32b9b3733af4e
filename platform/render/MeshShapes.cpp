/*
 * Builds triangle meshes in code: lathe turns a profile about Y for the round shapes, box, plane
 * and quad place their corners directly, and extrude sweeps a cross-section along a Spline. These
 * gather their data in a Builder, whose finish hands it to a Mesh, while fromLists wraps lists the
 * caller supplies. For a sweep, curveFrames first samples the curve into positions with right, up
 * and forward axes, and extrude then lays the section in the right/up plane at each sample.
 * Triangles are wound so that cross(b - a, c - a) points to the side the stored normals face.
 */
#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace sp {

namespace {

constexpr float kPi = 3.14159265358979f;

// The lists v, n and uv stay equally long because only add appends to them, and t holds indices
// into them. finish moves all four out, so one Builder makes one mesh.
struct Builder {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;

    std::uint32_t add(glm::vec3 p, glm::vec3 normal, glm::vec2 tex) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(tex);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { t.insert(t.end(), {a, b, c}); }
    std::shared_ptr<Mesh> finish(std::string name) {
        auto m = std::make_shared<Mesh>();
        m->name = std::move(name);
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUV(std::move(uv));
        m->setTriangles(std::move(t));
        return m;
    }
};

// A point of a lathe profile: radius from the Y axis, height, outward normal in (r, y) and
// the texture v.
struct ProfilePoint {
    float r, y;
    glm::vec2 normal;
    float v;
};

// Turns a profile (listed going up the outside) about Y. Points listed twice in a row make a
// crease: the band between them has no area and is left out.
void lathe(Builder& b, const std::vector<ProfilePoint>& profile, int slices) {
    // Indices start after whatever the builder already holds. slices must be positive, as it
    // divides both the angle and u.
    const std::uint32_t base = static_cast<std::uint32_t>(b.v.size());
    const int ring = slices + 1;  // the seam vertex is doubled for the texture's wrap
    for (const auto& p : profile)
        for (int j = 0; j <= slices; ++j) {
            // Angle 0 points along +Z and grows toward +X; with a profile going up, this makes the
            // triangles below face outward.
            float th = 2 * kPi * j / slices;
            glm::vec3 dir(std::sin(th), 0, std::cos(th));
            b.add({dir.x * p.r, p.y, dir.z * p.r},
                  glm::normalize(dir * p.normal.x + glm::vec3(0, p.normal.y, 0)),
                  {float(j) / slices, p.v});
        }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const auto& p0 = profile[i];
        const auto& p1 = profile[i + 1];
        // The test is exact, so a crease must repeat the very same r and y; points that are merely
        // close leave a thin band.
        if (p0.r == p1.r && p0.y == p1.y) continue;
        for (int j = 0; j < slices; ++j) {
            // With 16 slices a ring has 17 vertices, so band 2, slice 3 gives a = base + 37, s =
            // base + 38, up = base + 54 and c = base + 55.
            std::uint32_t a = base + i * ring + j, s = a + 1, c = a + ring + 1, up = a + ring;
            // At a pole one ring shrinks to a point and half the quad has no area.
            if (p0.r > 0) b.tri(a, s, c);
            if (p1.r > 0) b.tri(a, c, up);
        }
    }
}

glm::vec2 n2(float r, float y) { return glm::normalize(glm::vec2(r, y)); }

}  // namespace

namespace shapes {

std::shared_ptr<Mesh> box(glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 faces[6][2] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                                   {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}},
                                   {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
    for (const auto& f : faces) {
        // right comes from n x up, so the corner order below is clockwise seen from outside on
        // each face. For the -Z face, right is +X.
        glm::vec3 n = f[0], up = f[1], right = glm::cross(n, up);
        glm::vec3 c = n * h, u = right * h, v = up * h;
        // Corners are not shared between faces, because each face needs its own normal and full 0
        // to 1 texture square; a box therefore has 24 vertices.
        std::uint32_t a = b.add(c - u - v, n, {0, 0});
        std::uint32_t bb = b.add(c - u + v, n, {0, 1});
        std::uint32_t cc = b.add(c + u + v, n, {1, 1});
        std::uint32_t d = b.add(c + u - v, n, {1, 0});
        b.tri(a, bb, cc);
        b.tri(a, cc, d);
    }
    return b.finish("box");
}

std::shared_ptr<Mesh> sphere(float radius, int slices, int stacks) {
    Builder b;
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= stacks; ++i) {
        // phi is the latitude, from the south pole up as lathe expects: 10 stacks give steps of 18
        // degrees, with the equator at i = 5.
        float phi = -kPi / 2 + kPi * i / stacks;
        // The cosine of a float half pi is not exactly zero, so the pole radius is set to 0
        // outright for lathe's pole test.
        float r = i == 0 || i == stacks ? 0 : std::cos(phi) * radius;
        p.push_back({r, std::sin(phi) * radius, {std::cos(phi), std::sin(phi)}, float(i) / stacks});
    }
    lathe(b, p, slices);
    return b.finish("sphere");
}

std::shared_ptr<Mesh> capsule(float radius, float height, int slices, int capStacks) {
    Builder b;
    // height includes both caps: height 2 with radius 0.5 leaves half = 0.5, a straight part 1
    // long. A height below twice the radius gives a sphere of that radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2 * (half + radius);
    std::vector<ProfilePoint> p;
    auto add = [&](float phi, float yOff) {
        // As in sphere, the poles need a radius of exactly 0; the tolerance allows for rounding in
        // phi.
        float r = std::abs(std::abs(phi) - kPi / 2) < 1e-6f ? 0 : std::cos(phi) * radius;
        float y = yOff + std::sin(phi) * radius;
        p.push_back({r, y, {std::cos(phi), std::sin(phi)}, (y + half + radius) / total});
    };
    // The lower cap ends at its equator and the upper one starts at its own, so the band lathe
    // makes between those two rings is the straight side.
    for (int i = 0; i <= capStacks; ++i) add(-kPi / 2 + (kPi / 2) * i / capStacks, -half);
    for (int i = 0; i <= capStacks; ++i) add((kPi / 2) * i / capStacks, half);
    lathe(b, p, slices);
    return b.finish("capsule");
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int slices) {
    Builder b;
    const float h = height * 0.5f;
    // Each rim is listed twice, once with the cap's normal and once with the side's, to keep the
    // edge sharp. v climbs only on the side; each cap holds a single v.
    lathe(b,
          {{0, -h, {0, -1}, 0},
           {radius, -h, {0, -1}, 0},
           {radius, -h, {1, 0}, 0},
           {radius, h, {1, 0}, 1},
           {radius, h, {0, 1}, 1},
           {0, h, {0, 1}, 1}},
          slices);
    return b.finish("cylinder");
}

std::shared_ptr<Mesh> cone(float radius, float height, int slices) {
    Builder b;
    const float h = height * 0.5f;
    // The side runs by (-radius, height) in (r, y), and (height, radius) is perpendicular to that.
    // Radius 0.5 and height 1 give about (0.89, 0.45).
    glm::vec2 side = n2(height, radius);
    lathe(b,
          {{0, -h, {0, -1}, 0}, {radius, -h, {0, -1}, 0}, {radius, -h, side, 0}, {0, h, side, 1}},
          slices);
    return b.finish("cone");
}

std::shared_ptr<Mesh> torus(float radius, float tubeRadius, int slices, int sides) {
    Builder b;
    std::vector<ProfilePoint> p;
    // The profile starts at the outermost point and goes up and over, so lathe's winding faces out
    // of the tube. The last point repeats the first with v = 1. radius must exceed tubeRadius, or
    // lathe's r > 0 tests drop triangles on the inner side.
    for (int i = 0; i <= sides; ++i) {
        float a = 2 * kPi * i / sides;
        p.push_back({radius + tubeRadius * std::cos(a),
                     tubeRadius * std::sin(a),
                     {std::cos(a), std::sin(a)},
                     float(i) / sides});
    }
    lathe(b, p, slices);
    return b.finish("torus");
}

std::shared_ptr<Mesh> plane(glm::vec2 size, int divisions) {
    Builder b;
    divisions = std::max(divisions, 1);
    const int row = divisions + 1;
    for (int z = 0; z <= divisions; ++z)
        for (int x = 0; x <= divisions; ++x) {
            float u = float(x) / divisions, v = float(z) / divisions;
            b.add({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < divisions; ++z)
        for (int x = 0; x < divisions; ++x) {
            // fwd is one row further along +Z and side one step along +X, so both triangles face
            // +Y.
            std::uint32_t a = z * row + x, fwd = a + row, diag = a + row + 1, side = a + 1;
            b.tri(a, fwd, diag);
            b.tri(a, diag, side);
        }
    return b.finish("plane");
}

// Visible from the -Z side only, under back-face culling.
std::shared_ptr<Mesh> quad() {
    Builder b;
    b.add({-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0});
    b.add({-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 1});
    b.add({0.5f, 0.5f, 0}, {0, 0, -1}, {1, 1});
    b.add({0.5f, -0.5f, 0}, {0, 0, -1}, {1, 0});
    b.tri(0, 1, 2);
    b.tri(2, 3, 0);
    return b.finish("quad");
}

// Names match exactly, case included, and give the shape with its default measures; an unknown
// name gives null.
std::shared_ptr<Mesh> byName(std::string_view name) {
    if (name == "box" || name == "cube") return box();
    if (name == "sphere") return sphere();
    if (name == "capsule") return capsule();
    if (name == "cylinder") return cylinder();
    if (name == "cone") return cone();
    if (name == "torus") return torus();
    if (name == "plane") return plane();
    if (name == "quad") return quad();
    return nullptr;
}

std::shared_ptr<Mesh> fromLists(std::vector<glm::vec3> vertices, std::vector<glm::vec2> uv,
                                std::vector<std::uint32_t> triangles, std::string& error) {
    auto m = std::make_shared<Mesh>();
    m->name = "mesh";
    m->setVertices(std::move(vertices));
    m->setUV(std::move(uv));
    m->setTriangles(std::move(triangles));
    // The lists are checked before normals are computed, because recalculateNormals follows the
    // indices into the vertices. On failure the mesh is dropped and error holds validate's reason.
    if (!m->validate(error)) return nullptr;
    m->recalculateNormals();
    return m;
}

}  // namespace shapes

// Spline ---------------------------------------------------------------------------------------

glm::vec3 Spline::segment(int i, float u, bool derivative) const {
    const int n = static_cast<int>(points_.size());
    // A closed curve wraps the index, also below zero: with 4 points, -1 becomes 3. An open one
    // repeats its end point, which the lines below replace by an extended one.
    auto at = [&](int k) {
        return closed_ ? points_[static_cast<std::size_t>(((k % n) + n) % n)]
                       : points_[static_cast<std::size_t>(std::clamp(k, 0, n - 1))];
    };
    glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Ends extend the first and last span straight on, so the curve meets its end points
    // heading along the end spans.
    if (!closed_ && i == 0) p0 = 2.0f * p1 - p2;
    if (!closed_ && i + 2 >= n) p3 = 2.0f * p2 - p1;
    // Catmull-Rom coefficients: u = 0 gives p1, u = 1 gives p2, and the slope at p1 is (p2 - p0) /
    // 2, so neighbouring spans join smoothly. The derivative is per u, not per metre.
    glm::vec3 a = 2.0f * p1, b = p2 - p0, c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3,
              d = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    if (derivative) return 0.5f * (b + 2.0f * c * u + 3.0f * d * u * u);
    return 0.5f * (a + b * u + c * u * u + d * u * u * u);
}

glm::vec3 Spline::point(float t) const {
    if (points_.empty()) return glm::vec3(0);
    if (points_.size() == 1) return points_[0];
    const int n = spans();
    // Every span gets an equal share of t whatever its length, so equal steps in t are not equal
    // distances. With 4 spans, t = 0.6 gives s = 2.4: span 2 at u = 0.4.
    float s = std::clamp(t, 0.0f, 1.0f) * n;
    // At t = 1, s equals n; the limit keeps the last span and evaluates it at u = 1.
    int i = std::min(static_cast<int>(s), n - 1);
    return segment(i, s - i, false);
}

glm::vec3 Spline::tangent(float t) const {
    if (points_.size() < 2) return {0, 0, 1};
    const int n = spans();
    float s = std::clamp(t, 0.0f, 1.0f) * n;
    int i = std::min(static_cast<int>(s), n - 1);
    glm::vec3 d = segment(i, s - i, true);
    float len = glm::length(d);
    // The derivative can vanish, for instance where control points coincide; +Z then stands in so
    // that callers still get a unit vector.
    return len > 1e-8f ? d / len : glm::vec3(0, 0, 1);
}

// Adds up straight chords, so the result approaches the curve's length from below as samples
// grows.
float Spline::length(int samples) const {
    float total = 0;
    glm::vec3 prev = point(0);
    for (int i = 1; i <= samples; ++i) {
        glm::vec3 p = point(float(i) / samples);
        total += glm::length(p - prev);
        prev = p;
    }
    return total;
}

CurveFrames curveFrames(const Spline& path, int samples, float bank) {
    CurveFrames f;
    samples = std::max(samples, 1);
    // Too few points leave all the lists empty; otherwise each has samples + 1 entries.
    if (path.points().size() < 2) return f;
    std::vector<glm::vec3>&pos = f.position, &right = f.right, &up = f.up, &fwd = f.forward;
    pos.resize(samples + 1);
    right.resize(samples + 1);
    up.resize(samples + 1);
    fwd.resize(samples + 1);
    f.distance.assign(samples + 1, 0);

    // Parallel transport: each step turns the last frame by the least rotation that follows
    // the tangent, so the section never flips where the curve climbs steeply.
    glm::vec3 t0 = path.tangent(0);
    glm::vec3 r0 = glm::cross(glm::vec3(0, 1, 0), t0);
    // A curve that starts vertically has no horizontal right of its own, so one is taken from -Z
    // instead: +X when heading straight up.
    if (glm::length(r0) < 1e-4f) r0 = glm::cross(glm::vec3(0, 0, -1), t0);
    r0 = glm::normalize(r0);
    glm::vec3 prevT = t0;
    for (int k = 0; k <= samples; ++k) {
        float t = float(k) / samples;
        pos[k] = path.point(t);
        glm::vec3 tan = path.tangent(t);
        if (k > 0) {
            f.distance[k] = f.distance[k - 1] + glm::length(pos[k] - pos[k - 1]);
            glm::vec3 axis = glm::cross(prevT, tan);
            float s = glm::length(axis);
            if (s > 1e-6f) {
                float ang = std::atan2(s, glm::dot(prevT, tan));
                glm::quat q = glm::angleAxis(ang, axis / s);
                r0 = glm::normalize(q * r0);
            }
            // Transport alone lets a frame roll over on a curve that winds down (a slide round
            // its tower), so while the section is the right way up and the curve not steep it
            // is eased back upright, a little each step; upside down (the top of a loop) and
            // on steep parts it is left as transport turns it.
            const glm::vec3 flat = glm::cross(glm::vec3(0, 1, 0), tan);
            // The cosine of the climb angle: 1 on the flat, 0 when vertical. The 0.3 limit below
            // stops the easing at climbs beyond about 72 degrees.
            const float level = glm::length(flat);
            const float upness = glm::cross(tan, r0).y;
            if (level > 0.3f && upness > 0) {
                const glm::vec3 upright = flat / level;
                // Signed angle about the tangent from the current right to the upright one.
                const float off =
                    std::atan2(glm::dot(glm::cross(r0, upright), tan), glm::dot(r0, upright));
                // At most 0.3 of the error goes per step: on the flat, a 10 degree roll loses
                // about 3 degrees. The easing is per sample, not per metre, so more samples right
                // the section over a shorter distance.
                const float ease = 0.3f * level * level * upness;
                r0 = glm::normalize(glm::angleAxis(off * ease, tan) * r0);
            }
        }
        // Left-handed frame: up = forward x right.
        fwd[k] = tan;
        right[k] = r0;
        up[k] = glm::normalize(glm::cross(tan, r0));
        prevT = tan;
    }

    // A loop comes back to its start turned a little about the curve (the twist its bends add
    // up to); that turn is spread along the whole loop so the two ends meet without a step.
    if (path.closed()) {
        const glm::vec3 t = path.tangent(0);
        const float twist = std::atan2(glm::dot(glm::cross(right[samples], right[0]), t),
                                       glm::dot(right[samples], right[0]));
        for (int k = 1; k <= samples; ++k) {
            // The share grows with k: a twist of 32 degrees over 64 samples adds half a degree per
            // step, none at the start and all of it at the end. Banking comes afterwards because
            // it reads these corrected axes.
            const glm::quat q = glm::angleAxis(twist * float(k) / samples, fwd[k]);
            right[k] = glm::normalize(q * right[k]);
            up[k] = glm::normalize(glm::cross(fwd[k], right[k]));
        }
    }

    // Banking: in a turn seen from above the section leans into it, by atan(bank / radius),
    // smoothed over a few metres so the lean comes and goes gently.
    if (bank > 0 && samples >= 2) {
        std::vector<float> lean(samples + 1, 0);
        for (int k = 0; k <= samples; ++k) {
            const int a = std::max(k - 1, 0), b = std::min(k + 1, samples);
            // The heading change is measured between both neighbours, or on one side only at the
            // ends. Coinciding samples keep a lean of 0, which avoids dividing by zero.
            const float ds = f.distance[b] - f.distance[a];
            if (ds <= 1e-5f) continue;
            glm::vec3 ta = fwd[a], tb = fwd[b];
            ta.y = tb.y = 0;
            // A nearly vertical tangent has no usable heading, so no lean is worked out there.
            if (glm::length(ta) < 1e-3f || glm::length(tb) < 1e-3f) continue;
            ta = glm::normalize(ta);
            tb = glm::normalize(tb);
            // Signed toward the frame's right when the curve bends to its right.
            const float turn = std::abs(std::atan2(glm::cross(ta, tb).y, glm::dot(ta, tb))) / ds;
            // tb - ta points to the inside of the turn. Comparing it with the frame's own right
            // keeps the sign correct where the section is upside down.
            const float side = glm::dot(tb - ta, right[k]) >= 0 ? 1.0f : -1.0f;
            // turn is 1 / radius, so bank 5 on a 10 metre radius gives atan(0.5), about 27
            // degrees; the lean is capped at 70.
            lean[k] = std::clamp(std::atan(bank * turn), 0.0f, glm::radians(70.0f)) * side;
        }
        const float window = 4;  // metres each way
        // Written to a second list so that averages use raw leans only. Samples 1 metre apart
        // average up to nine values: four each way and the sample itself.
        std::vector<float> smooth(samples + 1, 0);
        for (int k = 0; k <= samples; ++k) {
            float sum = 0, weight = 0;
            for (int j = k; j >= 0 && f.distance[k] - f.distance[j] <= window; --j)
                sum += lean[j], weight += 1;
            for (int j = k + 1; j <= samples && f.distance[j] - f.distance[k] <= window; ++j)
                sum += lean[j], weight += 1;
            smooth[k] = weight > 0 ? sum / weight : 0;
        }
        for (int k = 0; k <= samples; ++k) {
            if (smooth[k] == 0) continue;
            // Lean the top toward the inside of the turn.
            const glm::vec3 inside = smooth[k] > 0 ? right[k] : -right[k];
            const float a = std::abs(smooth[k]);
            glm::quat q = glm::angleAxis(a, fwd[k]);
            // A positive turn about fwd tips up away from right, so a lean to the right needs the
            // negative angle. Testing the result picks the sign for either side.
            if (glm::dot(q * up[k], inside) < 0) q = glm::angleAxis(-a, fwd[k]);
            right[k] = glm::normalize(q * right[k]);
            up[k] = glm::normalize(q * up[k]);
        }
    }
    return f;
}

std::shared_ptr<Mesh> extrude(const Spline& path, const Extrusion& how) {
    Builder b;
    const int samples = std::max(how.samples, 1);
    const int count = static_cast<int>(how.section.size());
    // Too little input gives an empty mesh, not null.
    if (count < 2 || path.points().size() < 2) return b.finish("extrusion");
    const CurveFrames frames = curveFrames(path, samples, how.bank);
    const std::vector<glm::vec3>&pos = frames.position, &right = frames.right, &up = frames.up;
    const std::vector<float>& dist = frames.distance;

    // Section normals: to the left of the direction of travel along the section.
    const int segs = how.closed ? count : count - 1;
    // Running length along the section, with entry count holding the closing edge. A unit square
    // gives 0, 1, 2, 3, 4, so its length is 4 closed and 3 open.
    std::vector<float> sv(count + 1, 0);
    for (int i = 1; i <= count; ++i)
        sv[i] = sv[i - 1] + glm::length(how.section[i % count] - how.section[i - 1]);
    const float sectionLen = std::max(sv[how.closed ? count : count - 1], 1e-6f);
    // Taken across both neighbours, so shading is smooth round the section; the ends of an open
    // section use their single edge. Travel toward +x gives a normal of +y.
    auto sectionNormal = [&](int i) {
        glm::vec2 prev = how.section[(i - 1 + count) % count], next = how.section[(i + 1) % count];
        if (!how.closed && i == 0) prev = how.section[0];
        if (!how.closed && i == count - 1) next = how.section[count - 1];
        glm::vec2 d = next - prev;
        glm::vec2 n(-d.y, d.x);
        float len = glm::length(n);
        return len > 1e-8f ? n / len : glm::vec2(0, 1);
    };
    // A closed section repeats its first point, so that u can reach 1 there instead of running
    // back to 0.
    const int ring = how.closed ? count + 1 : count;
    for (int pass = 0; pass < (how.doubleSided ? 2 : 1); ++pass) {
        const float flip = pass == 0 ? 1.0f : -1.0f;
        // The back side gets its own vertices, since its normals point the other way; its
        // triangles below are wound in reverse to match.
        const std::uint32_t base = static_cast<std::uint32_t>(b.v.size());
        for (int k = 0; k <= samples; ++k)
            for (int i = 0; i < ring; ++i) {
                glm::vec2 s = how.section[i % count];
                glm::vec2 sn = sectionNormal(i % count) * flip;
                // u goes from 0 to 1 across the section and v counts metres travelled, so the
                // texture does not stretch with the curve's uneven sampling. At metresPerV 2, a 10
                // metre run reaches v = 5. metresPerV must not be zero.
                b.add(pos[k] + right[k] * s.x + up[k] * s.y, right[k] * sn.x + up[k] * sn.y,
                      {sv[i] / sectionLen, dist[k] / how.metresPerV});
            }
        for (int k = 0; k < samples; ++k)
            for (int i = 0; i < segs; ++i) {
                std::uint32_t a = base + k * ring + i, along = a + ring, across = a + 1,
                              diag = along + 1;
                if (pass == 0) {
                    b.tri(a, along, diag);
                    b.tri(a, diag, across);
                } else {
                    b.tri(a, diag, along);
                    b.tri(a, across, diag);
                }
            }
    }
    return b.finish("extrusion");
}

// Gives steps + 1 points of an open half circle with its rims level with the curve. This
// left-to-right order makes extrude's normals point into the channel.
std::vector<glm::vec2> channelSection(float radius, int steps) {
    std::vector<glm::vec2> s;
    for (int i = 0; i <= steps; ++i) {
        float a = kPi + kPi * i / steps;  // left rim, down through the bottom, right rim
        s.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return s;
}

// Gives steps points without repeating the first, so extrude needs closed set to join the last
// edge. Four steps give right, bottom, left, top.
std::vector<glm::vec2> tubeSection(float radius, int steps) {
    std::vector<glm::vec2> s;
    for (int i = 0; i < steps; ++i) {
        float a = -2 * kPi * i / steps;  // clockwise, so the faces look out
        s.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return s;
}

}  // namespace sp
