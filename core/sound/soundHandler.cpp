/*
 * Switches one music source on and off and keeps the button's picture in step. The first instance
 * puts itself in instSound and is marked to survive; a later one removes itself. A press goes to
 * playStop, which chooses playAudio or stopAudio by audioCheck and then flips it.
 */
#include "core/sound/soundHandler.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace sp {

Ref<soundHandler> soundHandler::instSound;

void soundHandler::describe(TypeBuilder<soundHandler>& t) {
    t.field("On", &soundHandler::On);
    t.field("Off", &soundHandler::Off);
    t.field("soundBtn", &soundHandler::soundBtn);
    t.field("bgAudio", &soundHandler::bgAudio);
    t.field("audioCheck", &soundHandler::audioCheck);
    t.op("playStop", &soundHandler::playStop);
    t.op("playAudio", &soundHandler::playAudio);
    t.op("stopAudio", &soundHandler::stopAudio);
    t.op("setAlpha", &soundHandler::setAlpha);
}

void soundHandler::onCreate() {
    // A duplicate is deactivated as well as destroyed, and returns before it can replace instSound
    // or be marked to survive.
    if (instSound) {
        object().setActive(false);
        world().destroy(object());
        return;
    }
    instSound = this;
    object().markSurvive();
}

void soundHandler::playStop() {
    if (audioCheck) {
        playAudio();
        audioCheck = false;
    } else {
        stopAudio();
        audioCheck = true;
    }
}

void soundHandler::playAudio() {
    logInfo("p");
    if (AudioSource* a = bgAudio.get()) a->play();
    showPicture(On);
}

void soundHandler::stopAudio() {
    logInfo("s");
    if (AudioSource* a = bgAudio.get()) a->stop();
    showPicture(Off);
}

void soundHandler::setAlpha() {
    if (Button* b = soundBtn.get())
        if (CanvasGroup* g = b->object().getComponent<CanvasGroup>()) g->alpha = 1;
}

void soundHandler::showPicture(const std::shared_ptr<Sprite>& sprite) {
    // The image sits on the button's own object; if either is missing, the music still switches
    // and just the picture is left alone.
    if (Button* b = soundBtn.get())
        if (Image* image = b->object().getComponent<Image>()) image->sprite = sprite;
}

}  // namespace sp
