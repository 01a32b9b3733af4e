#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

// A volume that answers objects tagged "Box1": fires OnEnter at once and `after` a while
// later, once for every such arrival.
class box1trigger : public Component {
public:
    static constexpr std::string_view kTypeName = "box1trigger";
    static void describe(TypeBuilder<box1trigger>& t);

    EventList OnEnter;
    EventList after;
    // Seconds of scaled time between the two lists.
    float time = 0;

    void onTriggerEnter(Collider& other) override;

    Routine wait();
};

}  // namespace sp
