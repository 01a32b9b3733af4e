#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/render/MeshShapes.h"

namespace sp {

// A shape swept along a curve through `points`, made into the mesh of the object's mesh
// filter when the object wakes: the park's paths and trails, hedges and fences, slides and
// rails. A mesh collider on the same object gets the same triangles, so what is drawn is
// also what stops the player.
class SplineShape : public Component {
public:
    static constexpr std::string_view kTypeName = "SplineShape";
    static void describe(TypeBuilder<SplineShape>& t);

    // Points the curve passes through, in the object's local space (metres).
    std::vector<glm::vec3> points;
    // Whether the curve runs on from the last point back to the first.
    bool closed = false;
    // The cross-section: "ribbon" (a flat strip lying under the curve, for paths), "wall" (a
    // block standing on the curve: hedges, kerbs, fences), "channel" (an open half-pipe below
    // the curve: slides), "tube" (a round bar around it: rails).
    std::string section = "ribbon";
    // Metres across (the diameter of channels and tubes).
    float width = 3;
    // Metres: a ribbon's thickness, a wall's height.
    float height = 0.05f;
    // Mesh steps per metre of curve.
    float stepsPerMetre = 0.5f;
    // The texture's v runs one unit per this many metres along the curve.
    float metresPerV = 4;
    // How far turns lean into themselves (see curveFrames); 0 keeps the section level.
    float bank = 0;

    void onCreate() override;

    // Makes the mesh again from the fields (after code changed them).
    void Rebuild();
    // What was built; none before the object wakes or when the fields make no shape.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // The built mesh for these fields, with caps on the ends of a solid open shape; nothing
    // (and `error` says why) when they make no shape.
    static std::shared_ptr<Mesh> build(const SplineShape& s, std::string& error);
    // The frames the shape is swept through, in the object's local space; empty when the
    // fields make no curve. What rides along the shape uses these.
    static CurveFrames frames(const SplineShape& s);

private:
    static int samplesOf(const SplineShape& s, const Spline& curve);
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace sp
