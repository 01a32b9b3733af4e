/*
 * Carries a bolt from its first frame to its end. MoveArrow gives it its velocity, while
 * onFirstFrame slows play, sends the aiming camera after it and starts the ChangeCamera timer.
 * Either that timer or a hit on a shark ends the flight, and both go through endChase before
 * destroying the bolt.
 */
#include "world/crossbow/ArrowMover.h"

#include "core/gameplay/PlayTime.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "world/crossbow/MoveCamera.h"
#include "world/crossbow/RayCastFromCamera.h"

namespace sp {

namespace {
// Null when there is no current ray or its object has no MoveCamera; the bolt then flies without a
// chase.
MoveCamera* aimingFollow() {
    RayCastFromCamera* ray = RayCastFromCamera::CameraRay.get();
    return ray ? ray->object().getComponent<MoveCamera>() : nullptr;
}
}  // namespace

void ArrowMover::describe(TypeBuilder<ArrowMover>& t) {
    t.field("speed", &ArrowMover::speed).within(0, kMaxWorldSpeed);
    t.field("rb", &ArrowMover::rb);
    t.field("TargetPosition", &ArrowMover::TargetPosition);
    t.field("direction", &ArrowMover::direction);
    // Scenes aim a bolt at an object; code passes the point.
    t.op<SceneObject*>("MoveArrow", &ArrowMover::MoveArrowAt);
    t.routine("ChangeCamera", &ArrowMover::ChangeCamera);
}

// Velocity is set once, so changing speed later does not affect a bolt in flight. A target 3 m
// across and 4 m ahead gives direction (0.6, 0, 0.8) and, at speed 30, velocity (18, 0, 24).
void ArrowMover::MoveArrow(glm::vec3 Target) {
    TargetPosition = Target;
    const glm::vec3 way = Target - transform().position();
    const float length = glm::length(way);
    // A target on the bolt itself gives no direction: the bolt stays where it is.
    direction = length > 1e-5f ? way / length : glm::vec3(0);
    if (Rigidbody* body = rb.get()) body->setVelocity(direction * speed);
}

void ArrowMover::MoveArrowAt(SceneObject* Target) {
    if (Target) MoveArrow(Target->transform().position());
}

void ArrowMover::onFirstFrame() {
    // Never under a stopped panel: the slow motion is play's own.
    setPlayTimeScale(world(), kSlowMotion);
    if (MoveCamera* follow = aimingFollow()) {
        // Child 1 exists only with two or more children; otherwise the camera keeps its previous
        // view.
        if (object().childCount() > kChaseView) follow->currentview = object().child(kChaseView);
        follow->setEnabled(true);
    }
    startRoutine("ChangeCamera");
}

Routine ArrowMover::ChangeCamera() {
    co_await wait(kFlightSeconds);
    endChase();
    world().destroy(object());
}

// The follow is left enabled here and only its view changes, so the camera glides home rather than
// jumping.
void ArrowMover::endChase() {
    if (RayCastFromCamera* ray = RayCastFromCamera::CameraRay.get()) {
        ray->wait();
        if (MoveCamera* follow = ray->object().getComponent<MoveCamera>())
            follow->currentview = ray->CameraOriginalPosition;
    }
    setPlayTimeScale(world(), 1);
}

void ArrowMover::onTriggerEnter(Collider& other) {
    if (other.tag() != "Shark") return;
    // Stopped first, or the timer could end the chase a second time.
    stopRoutine("ChangeCamera");
    endChase();
    SceneObject& shark = other.object();
    if (Animator* a = shark.getComponentInChildren<Animator>()) a->play("Hit");
    if (RayCastFromCamera* ray = RayCastFromCamera::CameraRay.get()) ray->Sharkhealt();
    if (ParticleSystem* burst = shark.getComponentInChildren<ParticleSystem>()) burst->Play();
    world().destroy(object());
}

}  // namespace sp
