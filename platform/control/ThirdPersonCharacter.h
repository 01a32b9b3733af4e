#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Registry.h"

namespace sp {

class Animator;
class CapsuleCollider;
class Rigidbody;

// Walks a character's capsule body the way the motion input asks, relative to the camera's
// facing: walk or run speed, turning smoothly toward the way it goes, following slopes and
// walking up small steps. It never slides down ground it can stand on, treats anything steeper
// as a wall it cannot climb, and stops dead when the input stops.
//
// It steers only while enabled and while its body is not kinematic, so rides, lifts and
// cutscenes take the player over by making the body kinematic (or switching this off) and
// give it back the same way. It tells its animator whether it walks and runs only when that
// changes, so event lists may set the same bools while it stands still or is switched off.
class ThirdPersonCharacter : public Component {
public:
    static constexpr std::string_view kTypeName = "ThirdPersonCharacter";
    static void describe(TypeBuilder<ThirdPersonCharacter>& t);

    // Metres per second.
    float walkSpeed = 2.6f;
    float runSpeed = 5.5f;
    // Degrees per second the character turns toward where it walks.
    float turnSpeed = 720;
    // The steepest ground it stands and walks on, degrees; anything steeper is a wall.
    float maxSlope = 45;
    // The highest step it walks up, metres.
    float stepHeight = 0.35f;
    // Whose facing "forward" means; none: the main camera.
    Ref<SceneObject> view;
    // Animator bools: true while it walks (running included), and while it runs.
    std::string walkParameter = "Walk";
    std::string runParameter = "Run";

    // Whether it steers its body now: enabled, live, and the body dynamic.
    bool inControl() const;
    bool grounded() const { return grounded_; }
    glm::vec3 groundNormal() const { return groundNormal_; }
    bool moving() const { return moving_; }
    bool running() const { return running_; }
    // The way it was last asked to go, world axes, length 0..1 (zero while standing).
    glm::vec3 wish() const { return wish_; }

    // For event lists: switches the control on or off (off leaves the body standing still).
    void SetControl(bool on);
    // A jump: at the next physics step, if it stands on the ground, it leaves it going up at
    // `upSpeed` metres per second, and falls back under gravity (steering on as it flies).
    void launch(float upSpeed);

    void onCreate() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onFrame() override;

protected:
    // The way it wants to go, world axes, length 0..1: the motion input, relative to the view.
    virtual glm::vec3 wishFromInput() const;
    // Whether it goes at runSpeed rather than walkSpeed: the motion input's run.
    virtual bool wantsToRun() const;

private:
    struct Ground {
        bool found = false;
        float gap = 0;  // metres between the feet and the ground below them
        glm::vec3 normal{0, 1, 0};
    };
    void bindParts();
    Ground probeGround(const glm::vec3& centre, float halfHeight, float radius) const;
    float stepRise(const glm::vec3& feet, const glm::vec3& dir, float radius) const;
    bool walkable(const glm::vec3& normal) const;
    void setAnimation(bool moving, bool running);
    void letGo();

    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    Ref<Animator> animator_;
    bool grounded_ = false;
    bool controlled_ = false;  // it steered the body in the last physics step
    float stepHold_ = 0;       // seconds left hovering at the height of a step walked up
    glm::vec3 groundNormal_{0, 1, 0};
    glm::vec3 wish_{0};
    bool moving_ = false, running_ = false;
    float launch_ = 0;  // the up speed of a jump asked for, 0 when none
};

}  // namespace sp
