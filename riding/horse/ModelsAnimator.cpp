/*
 * Forwards simple calls to the animator, transform and rigid body of one model. Each operation
 * looks its target up at the moment of the call and does nothing when it is missing, so callers
 * need no checks of their own. Pose changes run through SetPositionAndRotation, at once or after a
 * delay, and both forms of NewAnimator end in the same controller change.
 */
#include "riding/horse/ModelsAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/control/FreeLookCamera.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

void ModelsAnimator::describe(TypeBuilder<ModelsAnimator>& t) {
    t.field("model", &ModelsAnimator::model);
    t.field("ModelPose", &ModelsAnimator::ModelPose);
    t.op<std::string>("Animationtrue", &ModelsAnimator::Animationtrue);
    t.op<std::string>("Animationfalse", &ModelsAnimator::Animationfalse);
    t.op<std::string>("AnimationIsTrigger", &ModelsAnimator::AnimationIsTrigger);
    t.op<SceneObject*>("SetPositionAndRotation", &ModelsAnimator::SetPositionAndRotation);
    t.op<SceneObject*>("SetRotation", &ModelsAnimator::SetRotation);
    t.op("PlayerRigidBody", &ModelsAnimator::PlayerRigidBody);
    t.op("NullAnimator", &ModelsAnimator::NullAnimator);
    // The explicit std::string picks the by-name overload of the two NewAnimator methods.
    t.op<std::string>("NewAnimator", &ModelsAnimator::NewAnimator);
    t.op<int>("LayerWaitSetTrue", &ModelsAnimator::LayerWaitSetTrue);
    t.op<int>("LayerWaitSetFalse", &ModelsAnimator::LayerWaitSetFalse);
    t.op<FreeLookCamera*>("ChangeCameraTarget", &ModelsAnimator::ChangeCameraTarget);
    t.op("WaitFunctionPosRot", &ModelsAnimator::WaitFunctionPosRot);
    // WaitFunctionPosRot passes this same name to invoke, so rename both together.
    t.op("ModelPositionAndRotation", &ModelsAnimator::ModelPositionAndRotation);
}

// Nothing is cached: a body that is built or swapped under the model later is found on the next
// call.
Animator* ModelsAnimator::animator() const {
    SceneObject* m = model.get();
    if (!m) return nullptr;
    if (Animator* own = m->getComponent<Animator>()) return own;
    return m->getComponentInChildren<Animator>(true);
}

// Looks on the model itself only, unlike animator(), so a rigid body on a child is not found.
Rigidbody* ModelsAnimator::body() const {
    SceneObject* m = model.get();
    return m ? m->getComponent<Rigidbody>() : nullptr;
}

void ModelsAnimator::Animationtrue(std::string anim) {
    if (Animator* a = animator()) a->setBool(anim, true);
}

void ModelsAnimator::Animationfalse(std::string anim) {
    if (Animator* a = animator()) a->setBool(anim, false);
}

void ModelsAnimator::AnimationIsTrigger(std::string anim) {
    if (Animator* a = animator()) a->setTrigger(anim);
}

// Copies position and rotation once; the model does not follow position2 afterwards, and its scale
// and parent are untouched.
void ModelsAnimator::SetPositionAndRotation(SceneObject* position2) {
    SceneObject* m = model.get();
    if (!m || !position2) return;
    m->transform().setPositionAndRotation(position2->transform().position(),
                                          position2->transform().rotation());
}

void ModelsAnimator::SetRotation(SceneObject* position2) {
    SceneObject* m = model.get();
    if (!m || !position2) return;
    m->transform().setRotation(position2->transform().rotation());
}

// Hands the body to the physics simulation, so forces and gravity can move it. No method here
// makes it kinematic again.
void ModelsAnimator::PlayerRigidBody() {
    if (Rigidbody* b = body()) b->setKinematic(false);
}

// Leaves the animator component in place without a controller, until NewAnimator gives it one.
void ModelsAnimator::NullAnimator() {
    if (Animator* a = animator()) a->setController(nullptr);
}

void ModelsAnimator::NewAnimator(std::shared_ptr<AnimatorController> NewAnim) {
    if (Animator* a = animator()) a->setController(std::move(NewAnim));
}

// A failed load is logged with this object's path and returns early, so the model keeps the
// controller it had.
void ModelsAnimator::NewAnimator(std::string NewAnim) {
    std::string error;
    auto controller = assets().load<AnimatorController>(NewAnim, error);
    if (!controller) {
        logError("ModelsAnimator of " + object().path() + ": no animator controller " + NewAnim +
                 ": " + error);
        return;
    }
    // The argument is a shared_ptr, so this calls the other overload and does not recurse.
    NewAnimator(std::move(controller));
}

// Takes effect at once, whatever the name suggests: weight 1 gives the layer its full influence,
// and LayerWaitSetFalse takes it all away.
void ModelsAnimator::LayerWaitSetTrue(int index) {
    if (Animator* a = animator()) a->setLayerWeight(index, 1);
}

void ModelsAnimator::LayerWaitSetFalse(int index) {
    if (Animator* a = animator()) a->setLayerWeight(index, 0);
}

// The camera gets the object this component sits on, which need not be `model`.
void ModelsAnimator::ChangeCameraTarget(FreeLookCamera* cam) {
    if (cam) cam->SetTarget(&object());
}

// Returns at once. ModelPose is read only when the delay has run out, so a pose set in the
// meantime is the one used.
void ModelsAnimator::WaitFunctionPosRot() { invoke("ModelPositionAndRotation", kPoseDelay); }

// An unset ModelPose arrives as null, which SetPositionAndRotation ignores, leaving the model
// where it is.
void ModelsAnimator::ModelPositionAndRotation() { SetPositionAndRotation(ModelPose.get()); }

}  // namespace sp
