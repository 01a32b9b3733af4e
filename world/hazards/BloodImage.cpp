/*
 * Fades a canvas group out and switches its object off at zero alpha, while onDisable restores
 * full alpha so that the next showing can fade again.
 */
#include "world/hazards/BloodImage.h"

#include "core/gameplay/PlayTime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

namespace sp {

void BloodImage::describe(TypeBuilder<BloodImage>& t) { t.field("blood", &BloodImage::blood); }

void BloodImage::onEnable() { blood = false; }

void BloodImage::onFrame() {
    setPlayTimeScale(world(), 1);
    CanvasGroup* group = object().getComponent<CanvasGroup>();
    if (!group) return;
    // Scaling by frame time keeps the fade independent of frame rate: a 0.02 second frame takes
    // off 0.005.
    if (group->alpha > 0 && !blood) group->alpha -= kFadePerSecond * time().deltaTime();
    if (group->alpha <= 0) object().setActive(false);
}

void BloodImage::onDisable() {
    blood = true;
    if (CanvasGroup* group = object().getComponent<CanvasGroup>()) group->alpha = 1;
}

}  // namespace sp
