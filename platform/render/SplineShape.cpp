/*
 * Turns a component's points and section settings into a swept mesh and hands it to the mesh
 * filter and mesh collider on the same object. Building checks the settings, picks a section,
 * sweeps it along the curve and caps the ends of open solid shapes. The frames for things that
 * ride the curve come from the fields as they are now, while the mesh keeps the state of the last
 * rebuild, so the two agree only if a rebuild follows each change.
 */
#include "platform/render/SplineShape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshShapes.h"

namespace sp {

void SplineShape::describe(TypeBuilder<SplineShape>& t) {
    t.field("points", &SplineShape::points);
    t.field("closed", &SplineShape::closed);
    t.field("section", &SplineShape::section);
    t.field("width", &SplineShape::width);
    t.field("height", &SplineShape::height);
    t.field("stepsPerMetre", &SplineShape::stepsPerMetre);
    t.field("metresPerV", &SplineShape::metresPerV);
    t.field("bank", &SplineShape::bank);
    t.op("Rebuild", &SplineShape::Rebuild);
}

namespace {

// A closed section, clockwise seen looking along the curve, so its faces look out.
std::vector<glm::vec2> block(float x0, float x1, float y0, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

// Closes the ends of a solid shape: a fan over the first and the last ring of the sweep,
// each facing away from the shape.
void addCaps(Mesh& m, int ringSize, int sectionCount) {
    std::vector<glm::vec3> v = m.vertices();
    std::vector<glm::vec3> n = m.normals();
    std::vector<glm::vec2> uv = m.uv();
    std::vector<std::uint32_t> t = m.triangles();
    // Vertices are taken to lie ring after ring along the curve, ringSize to a ring, so vertex i
    // of ring r is at r * ringSize + i.
    const int rings = static_cast<int>(v.size()) / ringSize;
    if (rings < 2) return;
    auto cap = [&](int ring, int towardRing) {
        // The step from the neighbouring ring to this one points out of the shape at either end.
        const glm::vec3 outward =
            glm::normalize(v[std::size_t(ring * ringSize)] - v[std::size_t(towardRing * ringSize)]);
        const auto base = static_cast<std::uint32_t>(v.size());
        // The rim is copied so the cap can have its own flat normal while the sides keep theirs.
        // The seam vertex that ends each ring is left out.
        for (int i = 0; i < sectionCount; ++i) {
            v.push_back(v[std::size_t(ring * ringSize + i)]);
            n.push_back(outward);
            uv.push_back({0, 0});
        }
        // A fan from the first rim point: 4 points give triangles (0, 1, 2) and (0, 2, 3). This
        // fills the section properly only while it is convex, as the ribbon, wall and tube are.
        for (int i = 1; i + 1 < sectionCount; ++i) {
            std::uint32_t a = base, b = base + std::uint32_t(i), c = base + std::uint32_t(i + 1);
            // Front faces wind clockwise seen from outside: their normal is (b - a) x (c - a).
            if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
            t.insert(t.end(), {a, b, c});
        }
    };
    cap(0, 1);
    cap(rings - 1, rings - 2);
    m.setVertices(std::move(v));
    m.setNormals(std::move(n));
    m.setUV(std::move(uv));
    m.setTriangles(std::move(t));
}

}  // namespace

std::shared_ptr<Mesh> SplineShape::build(const SplineShape& s, std::string& error) {
    if (s.points.size() < 2 || (s.closed && s.points.size() < 3)) {
        error = "it needs at least two points (three for a loop)";
        return nullptr;
    }
    // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
    if (!(s.width > 0) || !(s.height >= 0) || !std::isfinite(s.width) || !std::isfinite(s.height)) {
        error = "its width must be positive and its height 0 or more";
        return nullptr;
    }
    for (const glm::vec3& p : s.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = "a point is not finite";
            return nullptr;
        }
    const Spline curve(s.points, s.closed);
    Extrusion how;
    const float half = s.width * 0.5f;
    bool solid = true;
    if (s.section == "ribbon") {
        // The ribbon hangs below the curve, so its top surface lies on the points; the wall stands
        // on them. The 0.01 minimum keeps a height of 0 from collapsing the block into a flat
        // sheet.
        how.section = block(-half, half, -std::max(s.height, 0.01f), 0);
    } else if (s.section == "wall") {
        how.section = block(-half, half, 0, std::max(s.height, 0.01f));
    } else if (s.section == "channel") {
        how.section = channelSection(half, 12);
        how.doubleSided = true;
        solid = false;
    } else if (s.section == "tube") {
        how.section = tubeSection(half, 10);
    } else {
        error = "there is no section called '" + s.section + "' (ribbon, wall, channel, tube)";
        return nullptr;
    }
    how.closed = solid;
    how.samples = samplesOf(s, curve);
    how.bank = std::isfinite(s.bank) ? std::max(s.bank, 0.0f) : 0;
    how.metresPerV = s.metresPerV > 0 ? s.metresPerV : 1;
    std::shared_ptr<Mesh> mesh = extrude(curve, how);
    if (!mesh || mesh->vertices().empty()) {
        error = "it makes no surface";
        return nullptr;
    }
    const int count = static_cast<int>(how.section.size());
    // A closed section has one extra vertex per ring, repeating the first, hence count + 1: a
    // block's 4 points make rings of 5. Loops have no ends to cap, and a channel is not solid.
    if (solid && !s.closed) addCaps(*mesh, count + 1, count);
    mesh->name = "spline";
    mesh->recalculateBounds();
    return mesh;
}

int SplineShape::samplesOf(const SplineShape& s, const Spline& curve) {
    // The length is itself sampled, at 16 steps per point or more, so curves with many points are
    // still measured closely.
    const float length = curve.length(std::max<int>(64, int(s.points.size()) * 16));
    const float perMetre =
        std::isfinite(s.stepsPerMetre) ? std::clamp(s.stepsPerMetre, 0.01f, 8.0f) : 0.5f;
    // 100 m at 0.5 steps per metre gives 50 samples; a 1 m curve rounds up to 1 and is raised to
    // 2.
    return std::clamp(int(std::ceil(length * perMetre)), 2, 4096);
}

// Uses the same sample count and bank clamp as build, so frame i matches ring i of the mesh. Bad
// points give empty frames; width and section are not checked here.
CurveFrames SplineShape::frames(const SplineShape& s) {
    for (const glm::vec3& p : s.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return {};
    if (s.points.size() < (s.closed ? 3u : 2u)) return {};
    const Spline curve(s.points, s.closed);
    return curveFrames(curve, samplesOf(s, curve),
                       std::isfinite(s.bank) ? std::max(s.bank, 0.0f) : 0);
}

void SplineShape::onCreate() { Rebuild(); }

void SplineShape::Rebuild() {
    std::string error;
    // On failure the stored mesh becomes null, but the filter and collider keep whatever they had
    // before.
    mesh_ = build(*this, error);
    if (!mesh_) {
        logError("SplineShape of " + object().path() + " makes no mesh: " + error);
        return;
    }
    if (MeshFilter* f = object().getComponent<MeshFilter>()) f->mesh = mesh_;
    if (MeshCollider* c = object().getComponent<MeshCollider>()) {
        std::vector<int> tris(mesh_->triangles().begin(), mesh_->triangles().end());
        c->setMesh(mesh_->vertices(), std::move(tris));
    }
}

}  // namespace sp
