/*
 * Holds one rider at a time: mounting hands the rider's body, walking and colliders over to the
 * seat, and after every frame the seat's position and rotation are copied onto it. Mount() and
 * Dismount() switch the same set of parts through setSeated(), so whatever one turns off the other
 * turns back on.
 */
#include "platform/control/Seat.h"

#include "platform/anim/Animator.h"
#include "platform/control/ThirdPersonCharacter.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

void Seat::describe(TypeBuilder<Seat>& t) {
    t.field("rideParameter", &Seat::rideParameter);
    t.field("stepOff", &Seat::stepOff);
    t.op<SceneObject*>("Mount", &Seat::Mount);
    t.op("Dismount", &Seat::Dismount);
}

void Seat::setSeated(SceneObject& who, bool seated) {
    if (Rigidbody* body = who.getComponent<Rigidbody>()) {
        if (!seated && !body->isKinematic()) body->setVelocity(glm::vec3(0));
        body->setKinematic(seated);
    }
    if (auto* walking = who.getComponent<ThirdPersonCharacter>()) walking->setEnabled(!seated);
    for (Collider* c : who.getComponents<Collider>()) c->setEnabled(!seated);
    if (!rideParameter.empty())
        if (Animator* a = who.getComponentInChildren<Animator>(true))
            a->setBool(rideParameter, seated);
}

void Seat::Mount(SceneObject* who) {
    if (!who) return;
    if (!who->getComponent<Rigidbody>()) {
        SceneObject* found = nullptr;
        for (std::size_t i = 0; i < who->childCount() && !found; ++i) {
            SceneObject* c = who->child(i);
            if (c->activeSelf() && c->getComponent<Rigidbody>()) found = c;
        }
        if (!found) return;
        who = found;
    }
    // Compared after the child lookup, so mounting the same player root twice leaves its seated
    // child undisturbed.
    if (rider_.get() == who) return;
    Dismount();
    rider_ = who;
    setSeated(*who, true);
    place();
}

void Seat::Dismount() {
    SceneObject* who = rider_.get();
    rider_.reset();
    if (!who) return;
    glm::quat facing = transform().rotation();
    // Upright, whatever the seat leans at.
    const glm::vec3 ahead = facing * glm::vec3(0, 0, 1);
    // A seat pointing almost straight up or down has no level heading to normalize, so its own
    // rotation is kept.
    if (glm::length(glm::vec2(ahead.x, ahead.z)) > 1e-3f)
        facing = lookRotation(glm::normalize(glm::vec3(ahead.x, 0, ahead.z)));
    // Moved before setSeated() gives physics back, so the colliders come on at the step-off point
    // and not inside the seat.
    who->transform().setPositionAndRotation(transform().transformPoint(stepOff), facing);
    setSeated(*who, false);
}

void Seat::place() {
    if (SceneObject* who = rider_.get())
        who->transform().setPositionAndRotation(transform().position(), transform().rotation());
}

void Seat::onAfterFrame() { place(); }

}  // namespace sp
