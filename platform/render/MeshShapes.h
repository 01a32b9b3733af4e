#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace sp {

// Procedural meshes, centred on the origin with Y up, sized like the usual unit primitives:
// a 1 m cube, a 1 m sphere, a capsule and a cylinder 2 m tall and 1 m across, a cone 1 m tall
// on a 1 m base, a 10 m x 10 m ground plane facing up, a 1 m quad facing -Z. Curved shapes
// carry smooth normals (the low-poly look comes from few segments and the flat-shading
// material option).
namespace shapes {
std::shared_ptr<Mesh> box(glm::vec3 size = glm::vec3(1));
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2, int slices = 24,
                              int capStacks = 8);
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2, int slices = 24);
std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1, int slices = 24);
std::shared_ptr<Mesh> torus(float radius = 0.5f, float tubeRadius = 0.2f, int slices = 32,
                            int sides = 16);
std::shared_ptr<Mesh> plane(glm::vec2 size = glm::vec2(10), int divisions = 10);
std::shared_ptr<Mesh> quad();

// The shape of that name ("box", "sphere", "capsule", "cylinder", "cone", "torus", "plane",
// "quad"), or nothing.
std::shared_ptr<Mesh> byName(std::string_view name);

// A mesh from vertex, texture-coordinate and triangle lists, with normals computed from the
// faces. Nothing (and `error` says why) when the lists do not fit together.
std::shared_ptr<Mesh> fromLists(std::vector<glm::vec3> vertices, std::vector<glm::vec2> uv,
                                std::vector<std::uint32_t> triangles, std::string& error);
}  // namespace shapes

// A Catmull-Rom curve through control points (passing through every one of them). A closed
// curve runs on from the last point back to the first, smoothly, as a loop.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<glm::vec3> points, bool closed = false)
        : points_(std::move(points)), closed_(closed && points_.size() >= 3) {}
    const std::vector<glm::vec3>& points() const { return points_; }
    bool closed() const { return closed_; }
    // t in 0..1 over the whole curve.
    glm::vec3 point(float t) const;
    glm::vec3 tangent(float t) const;
    float length(int samples = 256) const;

private:
    glm::vec3 segment(int i, float u, bool derivative) const;
    int spans() const { return static_cast<int>(points_.size()) - (closed_ ? 0 : 1); }
    std::vector<glm::vec3> points_;
    bool closed_ = false;
};

// A cross-section swept along a spline: slides (an open channel) and the coaster track.
struct Extrusion {
    // Section points in the plane across the curve: x to the curve's right, y up.
    std::vector<glm::vec2> section;
    bool closed = false;       // joins the last section point back to the first (a tube)
    bool doubleSided = false;  // also faces the other way (an open channel seen from outside)
    int samples = 64;          // steps along the curve
    float metresPerV = 1;      // texture v runs one unit per this many metres along the curve
    float bank = 0;            // how far turns lean, see curveFrames
};
// The frame the section sits in at `samples` + 1 even steps of the curve's parameter: where
// it is, how far along (metres), its right, up and forward (the tangent) axes. Frames follow
// the curve by parallel transport, so climbs and loops never flip them; with `bank` above 0
// a turn seen from above leans into itself by atan(bank / turn radius), up to 70 degrees.
// Shapes swept along a curve and things that ride on them share these, so they never part.
struct CurveFrames {
    std::vector<glm::vec3> position, right, up, forward;
    std::vector<float> distance;
};
CurveFrames curveFrames(const Spline& path, int samples, float bank = 0);
// Front faces look to the left of the section's direction of travel: an open channel whose
// section runs left rim -> bottom -> right rim faces its inside; a tube whose section runs
// clockwise (seen looking along the curve) faces out.
std::shared_ptr<Mesh> extrude(const Spline& path, const Extrusion& how);
// Section helpers: a half-pipe of `radius` (rims at y = 0), a full circle facing out.
std::vector<glm::vec2> channelSection(float radius, int steps = 12);
std::vector<glm::vec2> tubeSection(float radius, int steps = 12);

}  // namespace sp
