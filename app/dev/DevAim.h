#pragma once
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace sp {

// Keeps `camera` looking at `target` for the first `until` seconds of play, then
// lets go: a look-at scene's stand-in for the player's aim.
class DevAim : public Component {
public:
    static constexpr std::string_view kTypeName = "DevAim";
    static void describe(TypeBuilder<DevAim>& t);

    Ref<SceneObject> camera;
    Ref<SceneObject> target;
    float until = 0;

    void onAfterFrame() override;
};

}  // namespace sp
