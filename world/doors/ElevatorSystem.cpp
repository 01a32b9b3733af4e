/*
 * Requests and motion are kept apart here: the two move calls only set a pair of opposed flags,
 * and the physics step does the gliding and clears a flag on arrival. A request made in mid-ride
 * therefore turns the platform round from where it is.
 */
#include "world/doors/ElevatorSystem.h"

#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void ElevatorSystem::describe(TypeBuilder<ElevatorSystem>& t) {
    t.field("up_position", &ElevatorSystem::up_position);
    t.field("down_position", &ElevatorSystem::down_position);
    t.field("Go_Up", &ElevatorSystem::Go_Up);
    t.field("Go_Down", &ElevatorSystem::Go_Down);
    t.op("Move_Up", &ElevatorSystem::Move_Up);
    t.op("Move_Down", &ElevatorSystem::Move_Down);
}

void ElevatorSystem::onFirstFrame() { Go_Up = Go_Down = false; }

void ElevatorSystem::Move_Up() {
    Go_Up = true;
    Go_Down = false;
}

void ElevatorSystem::Move_Down() {
    Go_Up = false;
    Go_Down = true;
}

// A missing stop counts as not arrived, so the request stays set and the platform stands still.
bool ElevatorSystem::glide(const SceneObject* stop) {
    if (!stop) return false;
    Transform& t = transform();
    const glm::vec3 target = stop->transform().position();
    t.setPosition(moveTowards(t.position(), target, kSpeed * time().deltaTime()));
    return vecEqual(t.position(), target);
}

void ElevatorSystem::onPhysicsStep() {
    if (Go_Up && glide(up_position.get())) Go_Up = false;
    if (Go_Down && glide(down_position.get())) Go_Down = false;
}

}  // namespace sp
