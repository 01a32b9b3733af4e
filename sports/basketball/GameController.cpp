/*
 * Counts down only on frames when the player is not holding the ball; holding it pauses the count
 * without restoring it.
 */
#include "sports/basketball/GameController.h"

#include "platform/core/GameTime.h"
#include "platform/core/ValueLimits.h"

namespace sp {

void GameController::describe(TypeBuilder<GameController>& t) {
    t.field("player", &GameController::player);
    // Negative values are allowed because the countdown runs on below zero.
    t.field("resetTimer", &GameController::resetTimer).within(-kMaxSeconds, kMaxSeconds);
    t.field("after", &GameController::after);
}

void GameController::onFrame() {
    const Player* p = player.get();
    if (!p || p->holdingBall) return;
    resetTimer -= time().deltaTime();
    if (resetTimer <= 0) after.fire();
}

}  // namespace sp
