#pragma once
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Registry.h"

namespace sp {

class Animator;
class FreeLookCamera;
class Rigidbody;

// Animation and placement operations on one model (the horse, a rider, a prop) for event lists
// and other components: its animator's bools, triggers, layers and controller, its pose and
// its rigid body, and handing the camera rig to the object this sits on.
class ModelsAnimator : public Component {
public:
    static constexpr std::string_view kTypeName = "ModelsAnimator";
    static void describe(TypeBuilder<ModelsAnimator>& t);

    // The model acted on; its animator may sit on a child (a built character's body).
    Ref<SceneObject> model;
    // Where ModelPositionAndRotation puts the model (and so WaitFunctionPosRot, a moment later).
    Ref<SceneObject> ModelPose;

    // Seconds WaitFunctionPosRot waits before placing the model.
    static constexpr float kPoseDelay = 0.35f;

    void Animationtrue(std::string anim);
    void Animationfalse(std::string anim);
    void AnimationIsTrigger(std::string anim);
    void SetPositionAndRotation(SceneObject* position2);
    void SetRotation(SceneObject* position2);
    void PlayerRigidBody();
    void NullAnimator();
    void NewAnimator(std::shared_ptr<AnimatorController> NewAnim);
    // For scene data: the controller asset by name.
    void NewAnimator(std::string NewAnim);
    void LayerWaitSetTrue(int index);
    void LayerWaitSetFalse(int index);
    void ChangeCameraTarget(FreeLookCamera* cam);
    void WaitFunctionPosRot();
    void ModelPositionAndRotation();

    // The model's animator: on the model, or the first below it.
    Animator* animator() const;

private:
    Rigidbody* body() const;
};

}  // namespace sp
