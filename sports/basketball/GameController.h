#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "sports/basketball/Player.h"

namespace sp {

// The reset timer of the throw: once the ball has left the hand it counts `resetTimer` down
// and from then on fires `after` every frame (a scene that wants it once switches it off).
class GameController : public Component {
public:
    static constexpr std::string_view kTypeName = "GameController";
    static void describe(TypeBuilder<GameController>& t);

    Ref<Player> player;
    float resetTimer = 5;
    EventList after;

    void onFrame() override;
};

}  // namespace sp
