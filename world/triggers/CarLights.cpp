/*
 * Hides the lights on the first frame while taking hold of their animation; each later trigger
 * entry shows them and plays the clip.
 */
#include "world/triggers/CarLights.h"

#include "platform/core/SceneObject.h"

namespace sp {

void CarLights::describe(TypeBuilder<CarLights>& t) {
    t.field("lightToActivate", &CarLights::lightToActivate);
    t.field("anim", &CarLights::anim);
}

void CarLights::onFirstFrame() {
    if (SceneObject* o = lightToActivate.get()) {
        o->setActive(false);
        anim = o->getComponent<Animation>();
    }
}

void CarLights::onTriggerEnter(Collider&) {
    // Shown before the clip is started, because the object has been inactive since the first
    // frame.
    if (SceneObject* o = lightToActivate.get()) o->setActive(true);
    if (Animation* a = anim.get()) a->play();
}

}  // namespace sp
