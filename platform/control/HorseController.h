#pragma once
#include <string>

#include "platform/control/ThirdPersonCharacter.h"

namespace sp {

class Animator;

// A rideable horse: the character control's walking (the same joystick, keys and stick, the
// same slopes, steps and walls) at the horse's own paces, run and jump by its animator — it
// gallops while the animator's run bool is set (straight on when the stick is let go) and
// leaps when the animator enters its jump state, high enough to clear a low fence. Its rider
// sits on a Seat on its saddle.
class HorseController : public ThirdPersonCharacter {
public:
    static constexpr std::string_view kTypeName = "HorseController";
    static void describe(TypeBuilder<HorseController>& t);

    HorseController();

    // The animator state whose start is a leap, and the speed up it leaves the ground at.
    std::string jumpState = "Gallop Jump";
    float jumpSpeed = 4.6f;
    void onPhysicsStep() override;

protected:
    glm::vec3 wishFromInput() const override;
    bool wantsToRun() const override;

private:
    Animator* horseAnimator() const;

    bool wasJumping_ = false;
};

}  // namespace sp
