#include "world/crossbow/HeldCrossbow.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace sp {

void HeldCrossbow::describe(TypeBuilder<HeldCrossbow>& t) {
    t.field("aim", &HeldCrossbow::aim);
    t.field("holder", &HeldCrossbow::holder);
    t.field("armsLayer", &HeldCrossbow::armsLayer).within(0, 8);
    t.field("turnHolder", &HeldCrossbow::turnHolder);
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
    const SceneObject* camera = aim.get();
    if (!camera || !camera->activeInHierarchy()) return;
    const glm::quat facing = camera->transform().rotation();
    if (SceneObject* body = holder.get(); body && turnHolder) {
        const glm::vec3 ahead = facing * glm::vec3(0, 0, 1);
        // Straight up or down there is no heading to take: the body stays as it was.
        if (ahead.x * ahead.x + ahead.z * ahead.z > 1e-6f)
            body->transform().setRotation(
                glm::angleAxis(std::atan2(ahead.x, ahead.z), glm::vec3(0, 1, 0)));
    }
    transform().setRotation(facing);
}

void HeldCrossbow::onDisable() {
    if (!raised_) return;
    if (Animator* a = holderAnimator()) a->setLayerWeight(armsLayer, 0);
    raised_ = false;
}

}  // namespace sp
