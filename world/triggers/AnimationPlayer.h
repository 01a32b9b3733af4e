#pragma once
#include "platform/anim/Animation.h"
#include "platform/core/Registry.h"

namespace sp {

// Plays an object's default clip when anything touches this volume.
class AnimationPlayer : public Component {
public:
    static constexpr std::string_view kTypeName = "AnimationPlayer";
    static void describe(TypeBuilder<AnimationPlayer>& t);

    // The object carrying the clip animation.
    Ref<SceneObject> obj;
    // Its clip animation, found on the first frame.
    Ref<Animation> anim;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
