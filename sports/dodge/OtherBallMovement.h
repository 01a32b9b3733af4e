#pragma once
#include <string_view>

#include "sports/dodge/RollingBody.h"

namespace sp {

// Another rolling body of the dodge course, steered by the same buttons as the player's,
// without hearts or a jump of its own (its jump only fires `before` and, a second later,
// `after`).
class OtherBallMovement : public RollingBody {
public:
    static constexpr std::string_view kTypeName = "OtherBallMovement";
    static void describe(TypeBuilder<OtherBallMovement>& t);
};

}  // namespace sp
