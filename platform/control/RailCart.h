#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Registry.h"
#include "platform/render/MeshShapes.h"

namespace sp {

class SplineShape;

// A cart held on a rail: the curve of a swept shape (a coaster's track, a slide's channel).
// It sits `distance` metres along the rail, in the rail's own frame there (leaning where the
// rail leans), shifted by `offset`. Code or a clip can set `distance`; with `rolls` set the
// cart runs along by itself while its rigid body is free (not kinematic): gravity along the
// slope speeds it up, drag slows it, and it stops at the end of an open rail.
class RailCart : public Component {
public:
    static constexpr std::string_view kTypeName = "RailCart";
    static void describe(TypeBuilder<RailCart>& t);

    Ref<SplineShape> rail;
    // Metres along the rail from its first point; a loop wraps round.
    float distance = 0;
    // Metres in the rail's frame: x to its right, y up from the curve, z along it.
    glm::vec3 offset{0};
    bool rolls = false;
    // Metres a second along the rail, while rolling.
    float speed = 0;
    float minSpeed = 0;
    float maxSpeed = 30;
    float gravity = 9.81f;
    // Slowing in proportion to the speed squared (air and water), per metre.
    float drag = 0.01f;

    void onEnable() override;
    void onPhysicsStep() override;
    void onFrame() override;

    // Puts the cart where `distance` says.
    void Place();
    // Metres of rail; 0 without one.
    float railLength();
    // Whether a rolling cart has stopped at the end of an open rail.
    bool atEnd() const { return atEnd_; }

    // Where `metres` along the rail lies (local to the rail) and its frame there.
    struct Pose {
        glm::vec3 position{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    };
    Pose poseAt(float metres);

private:
    bool freeToRoll() const;
    bool ready();
    float wrapped(float metres) const;

    CurveFrames frames_;
    const SplineShape* framesOf_ = nullptr;
    bool closed_ = false;
    bool atEnd_ = false;
};

}  // namespace sp
