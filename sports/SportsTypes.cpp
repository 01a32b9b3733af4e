/*
 * Adds the basketball, darts and dodge components to the shared registry in a single call.
 */
#include "sports/SportsTypes.h"

#include "platform/core/Registry.h"
#include "sports/basketball/Ball.h"
#include "sports/basketball/BasketBall.h"
#include "sports/basketball/GameController.h"
#include "sports/basketball/LoseBall.h"
#include "sports/basketball/Player.h"
#include "sports/darts/DartBoardFace.h"
#include "sports/darts/DartgameController.h"
#include "sports/dodge/BallMovement.h"
#include "sports/dodge/OtherBallMovement.h"
#include "sports/dodge/Player_hit.h"

namespace sp {

void registerSportsTypes() {
    // Held by reference, so the types land in the shared registry and not in a local copy. Each
    // type added below needs its header included above.
    Registry& r = registry();
    r.add<Player>();
    r.add<Ball>();
    r.add<BasketBall>();
    r.add<LoseBall>();
    r.add<GameController>();
    r.add<DartgameController>();
    r.add<DartBoardFace>();
    r.add<BallMovement>();
    r.add<OtherBallMovement>();
    r.add<Player_hit>();
}

}  // namespace sp
