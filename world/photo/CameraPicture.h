#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// The photo camera: the zoom slider sets the camera's field of view, and the shutter takes
// the picture, flashes, swaps the panels and fires ScreenShotEvent. The picture is kept: saved
// as a PNG in the player's pictures folder, with a line on the dialogue strip saying where,
// and shown in PhotoImage (with PhotoCaption under it) for the panel that follows.
class CameraPicture : public Component {
public:
    static constexpr std::string_view kTypeName = "CameraPicture";
    static void describe(TypeBuilder<CameraPicture>& t);

    // Seconds of game time the flash panel shows.
    static constexpr float kFlashSeconds = 0.5f;

    Ref<Slider> CameraSlider;
    Ref<sp::Camera> Camera;
    Ref<Button> CameraBtn;
    float SliderValue = 0;
    Ref<SceneObject> ScreenShotFadePanel;
    Ref<SceneObject> CameraPanel;
    Ref<SceneObject> ParentPanel;
    // Field of view = this minus the slider's value.
    float CameraComersionValue = 60;
    // Seconds from the end of the flash to ScreenShotEvent.
    float EventTime = 0;
    EventList ScreenShotEvent;
    // Where the last photo is shown, and the line under it; both optional.
    Ref<Image> PhotoImage;
    Ref<TextLabel> PhotoCaption;

    void onFirstFrame() override;

    void TakeScreenShot();
    void SliderValueToCameraValue();
    Routine takeShotpanel();

    // Takes the picture through Camera and keeps it (file, dialogue line, PhotoImage).
    void keepPhoto();
};

}  // namespace sp
