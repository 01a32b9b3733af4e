#pragma once
#include "platform/core/Registry.h"

namespace sp {

// A fall zone beside a water slide: a rider who flies over the rim here falls to the ground,
// hears why, and the run ends three seconds later.
class FallingDown : public Component {
public:
    static constexpr std::string_view kTypeName = "FallingDown";
    static void describe(TypeBuilder<FallingDown>& t);

    // The rider on the tube, hidden on the fall.
    Ref<SceneObject> TubeWithBoy;
    // The falling character, shown on the fall.
    Ref<SceneObject> FallingBoy;
    // The ride's control panel, hidden on the fall.
    Ref<SceneObject> SlidePanel;

    static constexpr const char* kLine = "You Fall From Slide";
    static constexpr float kFailSeconds = 3.0f;

    void onTriggerEnter(Collider& other) override;

    void LevelFail();
};

}  // namespace sp
