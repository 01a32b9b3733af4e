#pragma once
#include "platform/core/Registry.h"

namespace sp {

// The guide arrow: turns its object, after every frame, to look at its target, gliding there
// or at once.
class LookAtTargetController : public Component {
public:
    static constexpr std::string_view kTypeName = "LookAtTargetController";
    static void describe(TypeBuilder<LookAtTargetController>& t);

    // What the arrow points at; none: it stays as it is.
    Ref<SceneObject> Target;
    // Glide toward the target's way rather than snap to it.
    bool smooth = true;
    // How quickly it glides: the share of the remaining turn made per second.
    float damping = 6;

    void onAfterFrame() override;
};

}  // namespace sp
