#pragma once
#include <string_view>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

// The rope climb: a small push up for the player's body and three event lists in a timed
// chain (at once, after a middle wait, after a last wait) from which the scene builds the climb.
class RopeClimbing : public Component {
public:
    static constexpr std::string_view kTypeName = "RopeClimbing";
    static void describe(TypeBuilder<RopeClimbing>& t);

    EventList TriggerEvents;
    EventList MidEvent;
    EventList WaitEvent;
    // Seconds between MidEvent and WaitEvent.
    float eventwait = 0;
    // Seconds between TriggerEvents and MidEvent.
    float eventmidwait = 0;
    Ref<SceneObject> palyer;
    // The body of `palyer`, taken on the first frame.
    Ref<Rigidbody> rb;

    // Newtons, straight up, for one physics step.
    static constexpr float kPush = 15;

    void onFirstFrame() override;

    void InvokeFunction();
    Routine invokefunction();
};

}  // namespace sp
