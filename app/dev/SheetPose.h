#pragma once
#include <string>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace sp {

class Camera;
class RectTransform;

// Holds the character its object carries (a CharacterBody) in one action: from the first frame
// `param` is set (held actions return to idle without it) and `state` plays from `at`
// (normalized time) at speed 0, which still poses the figure every frame and never reaches an
// exit time. With no `state` only the parameter is set and the figure moves on.
class SheetPose : public Component {
public:
    static constexpr std::string_view kTypeName = "SheetPose";
    static void describe(TypeBuilder<SheetPose>& t);

    std::string state;
    float at = 0;
    std::string param;

    void onFirstFrame() override;
};

// Moves its object, keeping its local place, onto a joint of the character its parent carries
// (the parent's CharacterBody builds the joints only as it wakes): a prop in a hand, a rider
// in the saddle.
class JointMount : public Component {
public:
    static constexpr std::string_view kTypeName = "JointMount";
    static void describe(TypeBuilder<JointMount>& t);

    std::string joint;  // path below the character's body, e.g. "Hips/Torso/ArmR/ForearmR"

    void onFirstFrame() override;
};

// Keeps a label's rect anchored at the point of the screen where `target` stands, wherever
// the window's size puts it.
class ViewLabel : public Component {
public:
    static constexpr std::string_view kTypeName = "ViewLabel";
    static void describe(TypeBuilder<ViewLabel>& t);

    Ref<Camera> camera;
    Ref<SceneObject> target;

    void onFrame() override;
};

}  // namespace sp
