/*
 * Moves an object between a hidden pose and the pose it had at creation. show() and hide() only
 * choose a direction; animate() then shifts `progress_` towards 1 or 0 and applyPose() turns it
 * into a position and scale. Because progress is kept when the direction changes, a reversal
 * starts from where the panel is.
 */
#include "platform/anim/PopupTween.h"
#include "platform/core/ValueLimits.h"

#include <algorithm>

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void PopupTween::describe(TypeBuilder<PopupTween>& t) {
    t.field("motion", &PopupTween::motion);
    t.field("duration", &PopupTween::duration).within(0, kMaxSeconds);
    t.field("showEase", &PopupTween::showEase);
    t.field("hideEase", &PopupTween::hideEase);
    t.field("hiddenOffset", &PopupTween::hiddenOffset);
    t.field("hiddenScale", &PopupTween::hiddenScale);
    t.field("showOnEnable", &PopupTween::showOnEnable);
    t.field("unscaledTime", &PopupTween::unscaledTime);
    t.op("Show", &PopupTween::Show);
    t.op("Hide", &PopupTween::Hide);
}

void PopupTween::onCreate() {
    shownPosition_ = transform().localPosition();
    shownScale_ = transform().localScale();
}

void PopupTween::onEnable() {
    AnimationSystem::of(world()).add(*this);
    registered_ = true;
    if (showOnEnable) {
        progress_ = 0;
        shown_ = false;
        // Puts the object in its hidden pose right away, since show() itself doesn't touch the
        // transform before the first animate().
        applyPose();
        show();
    }
}

void PopupTween::onDisable() {
    if (registered_) AnimationSystem::of(world()).remove(*this);
    registered_ = false;
}

void PopupTween::show() {
    shown_ = true;
    moving_ = progress_ < 1;
}

void PopupTween::hide() {
    shown_ = false;
    moving_ = progress_ > 0;
}

// Hiding runs its ease backwards from the shown end. The default pair, OutBack and InBack, are
// mirror images, so both directions give the same pose at equal progress and a reversal midway
// doesn't jump.
void PopupTween::applyPose() {
    // Eased by the direction of travel, so both ends of each motion get their own feel.
    const float e = shown_ ? ease(showEase, progress_) : 1 - ease(hideEase, 1 - progress_);
    Transform& tr = transform();
    if (motion == PopupMotion::Slide) {
        tr.setLocalPosition(shownPosition_ + hiddenOffset * (1 - e));
        tr.setLocalScale(shownScale_);
    } else {
        tr.setLocalPosition(shownPosition_);
        // With a hidden scale of 0.5, e = 0.5 gives 0.75 of the shown scale. An overshooting ease
        // takes e above 1 and the panel briefly past its shown size.
        tr.setLocalScale(shownScale_ * (hiddenScale + (glm::vec3(1) - hiddenScale) * e));
    }
}

void PopupTween::animate(float dt) {
    if (!moving_) return;
    if (unscaledTime) dt = time().unscaledDeltaTime();
    // A duration of 0 finishes the motion in a single step.
    const float step = duration > 0 ? dt / duration : 1;
    progress_ = std::clamp(progress_ + (shown_ ? step : -step), 0.0f, 1.0f);
    applyPose();
    // The exact comparison works because the clamp above lands on precisely 0 or 1.
    if (progress_ == (shown_ ? 1.0f : 0.0f)) moving_ = false;
}

}  // namespace sp
