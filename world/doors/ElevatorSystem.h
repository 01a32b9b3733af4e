#pragma once
#include "platform/core/Registry.h"

namespace sp {

// A platform that glides between two stops at 5 metres per second when asked.
class ElevatorSystem : public Component {
public:
    static constexpr std::string_view kTypeName = "ElevatorSystem";
    static void describe(TypeBuilder<ElevatorSystem>& t);

    // The two stops.
    Ref<SceneObject> up_position;
    Ref<SceneObject> down_position;
    // Moving up, moving down.
    bool Go_Up = false;
    bool Go_Down = false;

    // Metres per second.
    static constexpr float kSpeed = 5;

    void onFirstFrame() override;
    void onPhysicsStep() override;

    void Move_Up();
    void Move_Down();

private:
    // Moves toward `stop`; true on arrival.
    bool glide(const SceneObject* stop);
};

}  // namespace sp
