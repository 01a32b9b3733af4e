/*
 * Times the player's jump: wait lowers the character's collider for a second, then restores it.
 */
#include "sports/dodge/BallMovement.h"

#include "platform/core/SceneObject.h"

namespace sp {

void BallMovement::describe(TypeBuilder<BallMovement>& t) {
    t.base<RollingBody>();
    t.field("player", &BallMovement::player);
    t.fieldAt<int>("Hit", [](BallMovement&) -> int& { return BallMovement::Hit; });
    t.field("heart", &BallMovement::heart);
    t.field("m_Collider", &BallMovement::m_Collider);
    t.field("jump_button", &BallMovement::jump_button);
}

void BallMovement::onFirstFrame() {
    // Hit is static and outlives any one body, so a new run has to zero it.
    Hit = 0;
    RollingBody::onFirstFrame();
    if (SceneObject* p = player.get()) m_Collider = p->getComponent<CapsuleCollider>();
}

void BallMovement::crouch(bool jumping) {
    if (CapsuleCollider* c = m_Collider.get()) c->setHeight(jumping ? kJumpHeight : kStandHeight);
    if (Button* b = jump_button.get()) b->interactable = !jumping;
}

Routine BallMovement::wait() {
    crouch(true);
    before.fire();
    co_await sp::wait(1);
    // Fires while the collider is still low and the button still resting.
    after.fire();
    crouch(false);
}

}  // namespace sp
