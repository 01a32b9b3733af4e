#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

// A miss zone. Every ball landing in it fires `before` and, `time` seconds later, `after`;
// from the second ball on, anything entering starts the countdown to `lose`.
class LoseBall : public Component {
public:
    static constexpr std::string_view kTypeName = "LoseBall";
    static void describe(TypeBuilder<LoseBall>& t);

    EventList before;
    EventList after;
    EventList lose;
    // Balls that have entered so far.
    int a = 0;
    float time = 0;
    float timeLose = 0;

    void onTriggerEnter(Collider& other) override;
    Routine wait();
    Routine Lose();
};

}  // namespace sp
