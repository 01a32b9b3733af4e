#include "world/checkpoints/GuideArrowTarget.h"

#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"

namespace sp {

void GuideArrowTarget::describe(TypeBuilder<GuideArrowTarget>& t) {
    t.field("Arrow", &GuideArrowTarget::Arrow);
    t.field("hideWithin", &GuideArrowTarget::hideWithin).within(0, kMaxWorldSpeed);
}

bool GuideArrowTarget::leadsHere() const {
    const LookAtTargetController* arrow = Arrow.get();
    return arrow && arrow->Target.get() == &object();
}

void GuideArrowTarget::onEnable() {
    if (LookAtTargetController* arrow = Arrow.get()) arrow->Target = &object();
}

void GuideArrowTarget::onFrame() {
    if (!leadsHere()) return;
    SceneObject& arrow = Arrow->object();
    const glm::vec3 a = arrow.transform().position(), here = transform().position();
    const float across = glm::length(glm::vec2(a.x - here.x, a.z - here.z));
    const bool show = across > hideWithin;
    if (arrow.activeSelf() != show) arrow.setActive(show);
}

}  // namespace sp
