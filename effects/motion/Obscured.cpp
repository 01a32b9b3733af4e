/*
 * Gives render queue 2002 to the renderers' materials on every frame, so a material assigned later
 * is covered too, and passes over renderers without one.
 */
#include "effects/motion/Obscured.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

namespace sp {

void Obscured::describe(TypeBuilder<Obscured>& t) {
    t.field("stoppedMaterial", &Obscured::stoppedMaterial);
}

void Obscured::onFrame() {
    for (Renderer* r : object().getComponentsInChildren<Renderer>(true)) {
        if (!r->sharedMaterial() || r->sharedMaterial() == stoppedMaterial) continue;
        r->material()->setRenderQueue(kRenderQueue);
    }
}

}  // namespace sp
