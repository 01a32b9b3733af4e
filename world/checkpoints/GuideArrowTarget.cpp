/*
 * Lends the shared arrow to this place: onEnable claims its Target, and onFrame shows or hides it
 * until another target replaces this one.
 */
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

void GuideArrowTarget::showArrow(bool show) {
    SceneObject& arrow = Arrow->object();
    if (arrow.activeSelf() != show) arrow.setActive(show);
    hidden_ = !show;
}

void GuideArrowTarget::onEnable() {
    reached_ = false;
    if (LookAtTargetController* arrow = Arrow.get()) arrow->Target = &object();
}

void GuideArrowTarget::onDisable() {
    // An arrow already claimed by a route keeps its target and its visibility.
    if (!leadsHere()) return;
    Arrow->Target = nullptr;
    showArrow(false);
    hidden_ = false;
}

void GuideArrowTarget::onFrame() {
    if (!Arrow.get()) return;
    if (!leadsHere()) {
        // Showing it clears hidden_, so this happens once and a later hiding by the route stands.
        if (hidden_) showArrow(true);
        return;
    }
    if (reached_) return;
    const glm::vec3 a = Arrow->object().transform().position(), here = transform().position();
    // Height is left out: 3 m and 4 m apart on the ground is 5 m, within 7, however high the arrow
    // is.
    reached_ = glm::length(glm::vec2(a.x - here.x, a.z - here.z)) <= hideWithin;
    showArrow(!reached_);
}

}  // namespace sp
