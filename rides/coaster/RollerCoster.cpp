/*
 * Wires the panel's two buttons on the first frame, then runs two separate paths. Starting the
 * ride plays its animation, enables its sound and sets slidestart, after which onFrame adds up
 * animtime and shows it on the slider. The camera button steps index and passes the matching view
 * to the cameraMove.
 */
#include "rides/coaster/RollerCoster.h"

#include "core/gameplay/PlayTime.h"
#include "effects/motion/cameraMove.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"

namespace sp {

void RollerCoster::describe(TypeBuilder<RollerCoster>& t) {
    t.field("RollerCosterCamera", &RollerCoster::RollerCosterCamera);
    t.field("cameraview", &RollerCoster::cameraview);
    t.field("index", &RollerCoster::index);
    t.field("cameraChangeButton", &RollerCoster::cameraChangeButton);
    t.field("RollerCosterButton", &RollerCoster::RollerCosterButton);
    t.field("RollercosterAnim", &RollerCoster::RollercosterAnim);
    t.field("RollerCosterslider", &RollerCoster::RollerCosterslider);
    t.field("slidestart", &RollerCoster::slidestart);
    t.field("animtime", &RollerCoster::animtime);
    t.op("StartRollerCoster", &RollerCoster::StartRollerCoster);
    t.op("ChangeCameraView", &RollerCoster::ChangeCameraView);
}

void RollerCoster::onFirstFrame() {
    if (Button* b = cameraChangeButton.get()) {
        // Clearing first keeps a handler that is already bound from running twice per click; the
        // owner argument ties the listener to this component's life.
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { ChangeCameraView(); }, this);
    }
    if (Button* b = RollerCosterButton.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { StartRollerCoster(); }, this);
    }
}

void RollerCoster::StartRollerCoster() {
    if (SceneObject* ride = RollercosterAnim.get()) {
        if (Animation* clip = ride->getComponent<Animation>()) clip->play();
        if (AudioSource* sound = ride->getComponent<AudioSource>()) sound->setEnabled(true);
    }
    slidestart = true;
    if (Button* b = RollerCosterButton.get()) b->object().setActive(false);
}

void RollerCoster::look(int view) {
    SceneObject* camera = RollerCosterCamera.get();
    cameraMove* glide = camera ? camera->getComponent<cameraMove>() : nullptr;
    // A view outside the list leaves currentview as it was, though ChangeCameraView has already
    // moved index on.
    if (!glide || view < 0 || view >= static_cast<int>(cameraview.size())) return;
    glide->currentview = cameraview[static_cast<std::size_t>(view)];
}

void RollerCoster::ChangeCameraView() {
    // From 0, presses give 1, 2, 3, then 0: at 3 the increment makes 4, the inner test fails and
    // the block below resets it within the same press.
    if (index <= 3) {
        ++index;
        if (index <= 3) {
            look(index);
            return;
        }
    }
    if (index == 4) {
        index = 0;
        look(0);
    }
}

void RollerCoster::onFrame() {
    // The ride keeps the park's clock running, but never under a stopped panel (pause, the
    // task, level failed or complete), which would start the game again behind it.
    setPlayTimeScale(world(), 1);
    // The last step may overshoot: 75.99 plus 0.02 stores 76.01, and the slider clamps what it
    // shows to its own bounds.
    if (slidestart && animtime < kRideSeconds) {
        animtime += time().deltaTime();
        if (Slider* s = RollerCosterslider.get()) s->setValue(animtime);
    }
}

}  // namespace sp
