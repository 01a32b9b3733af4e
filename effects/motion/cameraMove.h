#pragma once
#include "platform/core/Registry.h"

namespace sp {

// A camera that glides towards the viewpoint it is given, closing a share of the remaining
// distance and angle every frame.
class cameraMove : public Component {
public:
    static constexpr std::string_view kTypeName = "cameraMove";
    static void describe(TypeBuilder<cameraMove>& t);

    // Share of the remaining way closed per second of frame time.
    float trasitionSpeed = 2.0f;
    // The viewpoint to glide to.
    Ref<SceneObject> currentview;

    void onAfterFrame() override;
};

}  // namespace sp
