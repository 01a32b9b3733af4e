#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

namespace sp {

// Armed until anything touches this volume; then starts an animator and turns a character
// smoothly to face a fixed direction (yaw 185 degrees), for as long as it stays enabled.
class PointLight21 : public Component {
public:
    static constexpr std::string_view kTypeName = "PointLight21";
    static void describe(TypeBuilder<PointLight21>& t);

    // The object whose animator starts on contact.
    Ref<SceneObject> toActivate;
    // The object that turns.
    Ref<SceneObject> character;
    // The animator of toActivate, taken and switched off on the first frame.
    Ref<Animator> anim;
    bool triggerIn = false;
    // The character's yaw as it turns, degrees.
    float rotY = 0;

    // The yaw it turns to, degrees, and the share of what is left it closes per second.
    static constexpr float kFacing = 185;
    static constexpr float kRate = 2;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onFrame() override;
};

}  // namespace sp
