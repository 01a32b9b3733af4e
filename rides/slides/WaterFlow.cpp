#include "rides/slides/WaterFlow.h"

#include "platform/core/GameTime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace sp {

void WaterFlow::describe(TypeBuilder<WaterFlow>& t) {
    t.field("y", &WaterFlow::y);
    t.field("speed", &WaterFlow::speed);
}

void WaterFlow::onFirstFrame() {
    MeshRenderer* renderer = getComponent<MeshRenderer>();
    mat = renderer ? renderer->material() : nullptr;
    if (mat) y = mat->textureOffset("_MainTex").y;
}

void WaterFlow::onFrame() {
    // Kept small so the offset never grows to where float steps show as jerks.
    if (y > 10) y = 0;
    y += time().deltaTime() * speed;
    if (mat) mat->setTextureOffset("_MainTex", {1, y});
}

}  // namespace sp
