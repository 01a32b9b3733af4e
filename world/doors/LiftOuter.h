#pragma once
#include "platform/core/Registry.h"

namespace sp {

// The zone in front of a lift's doors: they open as the player walks up and close as the
// player walks away. Its box collider is the zone; the lift car switches it off for a ride.
class LiftOuter : public Component {
public:
    static constexpr std::string_view kTypeName = "LiftOuter";
    static void describe(TypeBuilder<LiftOuter>& t);

    // The object whose clip animation holds "Door_Open" and "Door_Close".
    Ref<SceneObject> LiftSystem;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void fadeTo(const char* clip);
};

}  // namespace sp
