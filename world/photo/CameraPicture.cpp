/*
 * Ties the zoom slider and shutter button to the camera, and runs each shot as a timed routine.
 * The first frame installs both listeners; a click then starts the routine, which captures before
 * it touches the panels and fires its event last. Pixels go from RenderSystem to photoalbum, which
 * turns them into a file and a sprite. One error string carries the reason for a failure to the
 * dialogue strip, the caption and the log.
 */
#include "world/photo/CameraPicture.h"

#include <cstdint>
#include <vector>

#include "core/dialogue/DialogueManager.h"
#include "core/gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "world/photo/PhotoAlbum.h"

namespace sp {

namespace {
void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}

// Without a dialogue manager the line is dropped; the caption and the log still tell the outcome.
void say(const std::string& line) {
    if (DialogueManager* dialogue = DialogueManager::Instance.get()) dialogue->LoadDialogue(line);
}
}  // namespace

void CameraPicture::describe(TypeBuilder<CameraPicture>& t) {
    t.field("CameraSlider", &CameraPicture::CameraSlider);
    t.field("Camera", &CameraPicture::Camera);
    t.field("CameraBtn", &CameraPicture::CameraBtn);
    t.field("SliderValue", &CameraPicture::SliderValue);
    t.field("ScreenShotFadePanel", &CameraPicture::ScreenShotFadePanel);
    t.field("CameraPanel", &CameraPicture::CameraPanel);
    t.field("ParentPanel", &CameraPicture::ParentPanel);
    t.field("CameraComersionValue", &CameraPicture::CameraComersionValue);
    t.field("EventTime", &CameraPicture::EventTime).within(0, kMaxSeconds);
    t.field("ScreenShotEvent", &CameraPicture::ScreenShotEvent);
    t.field("PhotoImage", &CameraPicture::PhotoImage);
    t.field("PhotoCaption", &CameraPicture::PhotoCaption);
    t.op("TakeScreenShot", &CameraPicture::TakeScreenShot);
    t.op("SliderValueToCameraValue", &CameraPicture::SliderValueToCameraValue);
    // TakeScreenShot starts the routine by this string, so the two spellings must stay the same.
    t.routine("takeShotpanel", &CameraPicture::takeShotpanel);
}

void CameraPicture::onFirstFrame() {
    if (GameManager* gm = GameManager::Instance.get()) gm->CnavasGroupAlphaOff();
    Slider* slider = CameraSlider.get();
    if (slider) {
        SliderValue = slider->value();
        if (sp::Camera* camera = Camera.get()) camera->fieldOfView = SliderValue;
        // Cleared first so that listeners added earlier don't run beside this one.
        slider->onValueChanged.removeAllListeners();
        slider->onValueChanged.addListener([this](float) { SliderValueToCameraValue(); }, this);
    }
    if (Button* shutter = CameraBtn.get()) {
        shutter->onClick.removeAllListeners();
        shutter->onClick.addListener([this] { TakeScreenShot(); }, this);
    }
}

// A higher slider value narrows the view and so zooms in: with CameraComersionValue at 60, a
// slider at 20 gives 40 degrees. Without a slider the last SliderValue is used.
void CameraPicture::SliderValueToCameraValue() {
    if (Slider* slider = CameraSlider.get()) SliderValue = slider->value();
    if (sp::Camera* camera = Camera.get()) camera->fieldOfView = CameraComersionValue - SliderValue;
}

void CameraPicture::TakeScreenShot() { startRoutine("takeShotpanel"); }

Routine CameraPicture::takeShotpanel() {
    // Runs before the first wait, so the photo and caption are filled in before the panels change.
    keepPhoto();
    show(CameraPanel, false);
    show(ScreenShotFadePanel, true);
    co_await wait(kFlashSeconds);
    show(ScreenShotFadePanel, false);
    show(ParentPanel, false);
    show(CameraPanel, true);
    // Counted from the end of the flash: an EventTime of 2 fires the event about 2.5 seconds after
    // the click.
    co_await wait(EventTime);
    ScreenShotEvent.fire();
}

// Capture and saving succeed or fail separately: if only the file can't be written, the photo is
// still shown while the text gives the error.
void CameraPicture::keepPhoto() {
    const sp::Camera* camera = Camera.get();
    const RenderSystem* render = world().system<RenderSystem>();
    std::vector<std::uint8_t> rgba;
    std::string error;
    // The picture the player sees through the camera, at its zoom: the camera's own pixels.
    const glm::ivec2 size = camera ? glm::ivec2(glm::round(camera->pixelSize())) : glm::ivec2(0);
    bool taken = false;
    if (!camera)
        error = "the photo camera has no camera";
    else if (!render)
        error = "nothing draws the world in this run";
    else
        taken = render->takePicture(*camera, size, rgba, error);
    std::filesystem::path file;
    // A failed capture skips the save, so error keeps the first reason; file is read only when
    // saved is true.
    const bool saved = taken && photoalbum::save(photoalbum::folder(), rgba, size, file, error);
    // The strip types slowly and stops with the game, so it names the folder; the caption
    // under the photo names the file.
    std::string line, caption;
    if (saved) {
        line = "Your photo is saved in " + photoalbum::shown(file.parent_path());
        caption = "Your photo is saved in " + photoalbum::shown(file);
        logInfo("Photo saved to " + file.string());
    } else {
        line = caption = "Your photo could not be saved: " + error;
        logError("Photo not saved: " + error);
    }
    say(line);
    if (TextLabel* label = PhotoCaption.get()) label->text = caption;
    if (Image* image = PhotoImage.get()) {
        // A failed capture clears the sprite and hides the image, so an earlier photo doesn't stay
        // above the failure caption.
        image->sprite = taken ? photoalbum::sprite(rgba, size) : nullptr;
        image->object().setActive(taken);
    }
}

}  // namespace sp
