#include "platform/control/HorseController.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace sp {

void HorseController::describe(TypeBuilder<HorseController>& t) {
    t.base<ThirdPersonCharacter>();
    t.field("jumpState", &HorseController::jumpState);
    t.field("jumpSpeed", &HorseController::jumpSpeed).within(0, 50);
}

HorseController::HorseController() {
    walkSpeed = 3.0f;
    runSpeed = 9.0f;
    turnSpeed = 200;
    stepHeight = 0.3f;
    // The run bool is the rider's to set (the run control); the horse only reads it.
    runParameter.clear();
}

Animator* HorseController::horseAnimator() const {
    if (Animator* own = object().getComponent<Animator>()) return own;
    return object().getComponentInChildren<Animator>(true);
}

bool HorseController::wantsToRun() const {
    const Animator* a = horseAnimator();
    return a && a->getBool("Run");
}

glm::vec3 HorseController::wishFromInput() const {
    const glm::vec3 steered = ThirdPersonCharacter::wishFromInput();
    if (glm::length(steered) > 1e-4f || !wantsToRun()) return steered;
    // Galloping with the stick let go: straight on, the way it faces.
    glm::vec3 ahead = transform().forward();
    ahead.y = 0;
    return glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0);
}

void HorseController::onPhysicsStep() {
    if (const Animator* a = horseAnimator(); a && !jumpState.empty()) {
        const bool jumping = a->isInState(jumpState);
        if (jumping && !wasJumping_) launch(jumpSpeed);
        wasJumping_ = jumping;
    }
    ThirdPersonCharacter::onPhysicsStep();
}

}  // namespace sp
