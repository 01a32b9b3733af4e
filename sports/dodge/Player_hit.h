#pragma once
#include <string_view>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "sports/dodge/BallMovement.h"

namespace sp {

// A hit volume of the dodge course. The character running into it loses a heart (`before`,
// then `after` `time` seconds later); the third hit, and any "Box" reaching it, end the run
// (`before`, then `lose` a second later).
class Player_hit : public Component {
public:
    static constexpr std::string_view kTypeName = "Player_hit";
    static void describe(TypeBuilder<Player_hit>& t);

    EventList before;
    EventList after;
    EventList lose;
    Ref<BallMovement> ballmovement;
    float time = 0;

    static constexpr int kHearts = 3;

    void onTriggerEnter(Collider& other) override;
    Routine wait();
    Routine end();
};

}  // namespace sp
