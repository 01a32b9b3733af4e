#include "world/doors/LiftOuter.h"

#include "platform/anim/Animation.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void LiftOuter::describe(TypeBuilder<LiftOuter>& t) {
    t.field("LiftSystem", &LiftOuter::LiftSystem);
}

void LiftOuter::fadeTo(const char* clip) {
    if (SceneObject* lift = LiftSystem.get())
        if (Animation* a = lift->getComponent<Animation>()) a->crossFade(clip);
}

void LiftOuter::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) fadeTo("Door_Open");
}

void LiftOuter::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) fadeTo("Door_Close");
}

}  // namespace sp
