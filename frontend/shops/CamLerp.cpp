#include "frontend/shops/CamLerp.h"

#include "platform/core/GameTime.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"

namespace sp {

Ref<CamLerp> CamLerp::Instance;

void CamLerp::describe(TypeBuilder<CamLerp>& t) {
    t.field("target", &CamLerp::target);
    t.field("move", &CamLerp::move);
    t.op<SceneObject*>("Set_Target", &CamLerp::Set_Target);
}

void CamLerp::onCreate() {
    if (!Instance) Instance = this;
}

void CamLerp::onFirstFrame() { move = false; }

void CamLerp::onFrame() {
    SceneObject* goal = target.get();
    if (!move || !goal) return;
    // Per frame, scaled by the time scale rather than the frame time: a stopped game holds
    // the glide where it is.
    const float scale = time().timeScale();
    Transform& self = transform();
    const glm::vec3 to = goal->transform().position();
    self.setPosition(slerp(self.position(), to, scale * kPositionFactor));
    self.setRotation(slerp(self.rotation(), goal->transform().rotation(), scale * kRotationFactor));
    if (vecEqual(self.position(), to)) move = false;
}

void CamLerp::Set_Target(SceneObject* trans) {
    move = true;
    target = trans;
}

}  // namespace sp
