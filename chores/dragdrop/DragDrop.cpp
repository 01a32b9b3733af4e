/*
 * Frees a body to move vertically while a slider is held, by clearing its Y freeze on press and
 * putting back the constraints saved in onCreate a short wait after release.
 */
#include "chores/dragdrop/DragDrop.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace sp {

void DragDrop::describe(TypeBuilder<DragDrop>& t) {
    t.field("UnderWaterPlayer", &DragDrop::UnderWaterPlayer);
    t.field("originalConstrains", &DragDrop::originalConstrains, flagsOf<RigidbodyConstraints>());
    t.field("canvas", &DragDrop::canvas);
    t.field("rectTransform", &DragDrop::rectTransform);
    t.op("RealPosition", &DragDrop::RealPosition);
    t.routine("wait", &DragDrop::wait);
}

Rigidbody* DragDrop::body() const {
    SceneObject* swimmer = UnderWaterPlayer.get();
    return swimmer ? swimmer->getComponent<Rigidbody>() : nullptr;
}

void DragDrop::onCreate() {
    if (Rigidbody* b = body())
        originalConstrains = b->constraints();
    else
        logError("DragDrop on '" + object().path() +
                 "': UnderWaterPlayer needs a Rigidbody; the slider moves nothing");
}

void DragDrop::onPointerDown(const PointerEvent&) {
    // Clears the one Y position bit, so the other axes and the rotations keep whatever freeze they
    // have.
    if (Rigidbody* b = body()) b->setConstraints(b->constraints() & ~kFreezePositionY);
}

void DragDrop::onPointerUp(const PointerEvent&) { startRoutine("wait"); }

Routine DragDrop::wait() {
    // The sp:: is needed: inside the class, plain wait finds this member, which takes no argument.
    co_await sp::wait(kSpringBack);
    if (Slider* slider = object().getComponent<Slider>()) slider->setValue(0);
    // Writes back the whole saved mask, so constraints changed since creation are overwritten too.
    if (Rigidbody* b = body()) b->setConstraints(originalConstrains);
}

}  // namespace sp
