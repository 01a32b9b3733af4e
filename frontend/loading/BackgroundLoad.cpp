/*
 * Wraps an asynchronous scene load for routines that poll it once a frame. Without a scene manager
 * load_ stays null: running is false and progress 0.
 */
#include "frontend/loading/BackgroundLoad.h"

#include "platform/core/MathUtil.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"

namespace sp {

BackgroundLoad::BackgroundLoad(const std::string& scene) {
    if (SceneManager* scenes = sceneManager()) load_ = scenes->loadSceneAsync(scene);
}

bool BackgroundLoad::running() const { return load_ && !load_->isDone() && !load_->failed(); }

float BackgroundLoad::progress() const { return load_ ? load_->progress() : 0.0f; }

void BackgroundLoad::show(Slider* bar, float full) const {
    if (bar) bar->setValue(BarValue(progress(), full));
}

// With full at 0.99, a progress of 0.495 gives 0.5 and 1.0 is clamped to 1. `full` must not be
// zero.
float BackgroundLoad::BarValue(float progress, float full) { return clamp01(progress / full); }

}  // namespace sp
