#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Registry.h"

namespace sp {

// A place a character sits on something that moves (a horse's saddle, a cockpit). Mounting
// takes the character off its feet — its walking and colliders off, its body kinematic, an
// animator bool of this seat's on — and keeps it on the seat after every frame; dismounting
// puts it down beside the seat and gives it all back.
class Seat : public Component {
public:
    static constexpr std::string_view kTypeName = "Seat";
    static void describe(TypeBuilder<Seat>& t);

    // The rider's animator bool while seated ("RideHorse", "Sit"); empty: none.
    std::string rideParameter = "RideHorse";
    // Where a dismounted rider is put down, in the seat's own axes.
    glm::vec3 stepOff{-1.2f, 0, 0};

    // Seats `who`, or, when it has no body of its own, its first active child that has (the
    // park's player root holds the chosen character).
    void Mount(SceneObject* who);
    void Dismount();
    SceneObject* rider() const { return rider_.get(); }

    void onAfterFrame() override;

private:
    void setSeated(SceneObject& who, bool seated);
    void place();

    Ref<SceneObject> rider_;
};

}  // namespace sp
