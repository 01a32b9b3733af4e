#include "world/crossbow/HeldCrossbow.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace sp {

void HeldCrossbow::describe(TypeBuilder<HeldCrossbow>& t) {
    t.field("aim", &HeldCrossbow::aim);
    t.field("holder", &HeldCrossbow::holder);
    t.field("armsLayer", &HeldCrossbow::armsLayer).within(0, 8);
}

Animator* HeldCrossbow::holderAnimator() const {
    SceneObject* model = holder.get();
    return model ? model->getComponentInChildren<Animator>() : nullptr;
}

// On a frame rather than on enabling: the holder's body (and its animator) is built only as
// the holder first wakes, which may come after this.
void HeldCrossbow::onFrame() {
    if (raised_) return;
    if (Animator* a = holderAnimator()) {
        a->setLayerWeight(armsLayer, 1);
        raised_ = true;
    }
}

// After the frame's turning of the aim, so the bow never lags a frame behind the view.
void HeldCrossbow::onAfterFrame() {
    if (const SceneObject* camera = aim.get(); camera && camera->activeInHierarchy())
        transform().setRotation(camera->transform().rotation());
}

void HeldCrossbow::onDisable() {
    if (!raised_) return;
    if (Animator* a = holderAnimator()) a->setLayerWeight(armsLayer, 0);
    raised_ = false;
}

}  // namespace sp
