#pragma once
#include <string_view>

#include "platform/core/Registry.h"

namespace sp {

class Animator;

// The crossbow in the diver's hands, pointing where the player aims. While it is on, the
// holder's arms layer is raised (both arms forward, as a crossbow is carried) and the bow
// turns each frame to the aiming camera's facing: the facing a loosed bolt is given, so the
// bow always shows the way the next shot goes. With `turnHolder` the holder turns too, to the
// aim's heading (about the upright only), so a bow held in its arms comes round with it.
class HeldCrossbow : public Component {
public:
    static constexpr std::string_view kTypeName = "HeldCrossbow";
    static void describe(TypeBuilder<HeldCrossbow>& t);

    // The aiming camera.
    Ref<SceneObject> aim;
    // The model holding the bow; its animator's `armsLayer` is raised while the bow is held.
    Ref<SceneObject> holder;
    int armsLayer = 1;
    bool turnHolder = false;

    void onFrame() override;
    void onAfterFrame() override;
    void onDisable() override;

private:
    Animator* holderAnimator() const;
    bool raised_ = false;
};

}  // namespace sp
