#pragma once
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace sp {

// The roller coaster's ride panel: the start button, the camera button that cycles the four
// views, and the slider that shows how far the ride has gone.
class RollerCoster : public Component {
public:
    static constexpr std::string_view kTypeName = "RollerCoster";
    static void describe(TypeBuilder<RollerCoster>& t);

    // Carries the view-following camera.
    Ref<SceneObject> RollerCosterCamera;
    std::vector<Ref<SceneObject>> cameraview;
    int index = 0;
    Ref<Button> cameraChangeButton;
    Ref<Button> RollerCosterButton;
    // Its default clip is the ride; its audio source is the ride's sound.
    Ref<SceneObject> RollercosterAnim;
    Ref<Slider> RollerCosterslider;
    bool slidestart = false;
    float animtime = 0;

    static constexpr float kRideSeconds = 76.0f;

    void onFirstFrame() override;
    void onFrame() override;

    void StartRollerCoster();
    void ChangeCameraView();

private:
    void look(int view);
};

}  // namespace sp
