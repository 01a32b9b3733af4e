#pragma once
#include "platform/core/Registry.h"

namespace sp {

// The basketball: its trail stays hidden until the scene asks for it.
class Ball : public Component {
public:
    static constexpr std::string_view kTypeName = "Ball";
    static void describe(TypeBuilder<Ball>& t);

    Ref<SceneObject> trailObject;

    void onFirstFrame() override;
    void ActivateTrail();
};

}  // namespace sp
