/*
 * Moves the texture by lowering y each frame and writing it to the material, starting from the
 * material's own offset.
 */
#include "world/crossbow/Arrow.h"

#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/render/MeshRenderer.h"

namespace sp {

void Arrow::describe(TypeBuilder<Arrow>& t) {
    t.field("mat", &Arrow::mat);
    t.field("y", &Arrow::y);
    t.field("x", &Arrow::x);
    t.field("speed", &Arrow::speed).within(-kMaxWorldSpeed, kMaxWorldSpeed);
}

void Arrow::onFirstFrame() {
    if (auto* renderer = object().getComponent<MeshRenderer>()) mat = renderer->material();
    if (mat) y = mat->mainTextureOffset().y;
}

void Arrow::onFrame() {
    // Tested before the step, so an offset of -2.01 is shown once, then restarts from 0.
    if (y < kWrap) y = 0;
    y -= time().deltaTime() * speed;
    if (mat) mat->setMainTextureOffset({x, y});
}

}  // namespace sp
