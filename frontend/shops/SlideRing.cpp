/*
 * On each enable, activates the model at the stored item index; an index outside the list or an
 * empty slot activates nothing, and other models are left untouched.
 */
#include "frontend/shops/SlideRing.h"

#include "core/progress/PlayerPrefsManager.h"
#include "platform/core/SceneObject.h"

namespace sp {

void SlideRing::describe(TypeBuilder<SlideRing>& t) { t.field("rings", &SlideRing::rings); }

void SlideRing::onEnable() {
    const int chosen = PlayerPrefsManager::BoatAndRings();
    if (chosen < 0 || chosen >= int(rings.size())) return;
    if (SceneObject* ring = rings[std::size_t(chosen)].get()) ring->setActive(true);
}

}  // namespace sp
