/*
 * Stateless helpers for progress held by the caller: the slider only mirrors the value passed in,
 * and null widgets or a missing GameManager are skipped.
 */
#include "chores/ChoreProgress.h"

#include "core/gameplay/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace sp::chores {

void fill(bool held, float& value, float rate, float frameTime, Slider* slider) {
    if (!held) return;
    // Not clamped here: a rate of 0.5 over a 0.02 s frame adds 0.01, with or without a slider.
    value += frameTime * rate;
    if (slider) slider->setValue(value);
}

void empty(float& value, Slider* slider) {
    value = 0;
    if (slider) slider->setValue(0);
}

void showControls(Slider* slider, Button* button, bool on) {
    if (slider) slider->object().setActive(on);
    if (button) button->object().setActive(on);
}

void animatePlayer(const std::string& parameter, bool on) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (on)
        gm->Animationtrue(parameter);
    else
        gm->Animationfalse(parameter);
}

void fadePark() {
    if (GameManager* gm = GameManager::Instance.get()) gm->FadeIn();
}

}  // namespace sp::chores
