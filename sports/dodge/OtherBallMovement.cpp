/*
 * Registers the type as a `RollingBody`, adding no members of its own.
 */
#include "sports/dodge/OtherBallMovement.h"

namespace sp {

void OtherBallMovement::describe(TypeBuilder<OtherBallMovement>& t) { t.base<RollingBody>(); }

}  // namespace sp
