/*
 * Adds the four animation components to the type registry, then hands over to
 * registerAnimAssetLoaders for the assets they play.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimAssets.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Director.h"
#include "platform/anim/PopupTween.h"

namespace sp {

void registerAnimTypes() {
    registry().add<Animator>();
    registry().add<Animation>();
    registry().add<Director>();
    registry().add<PopupTween>();
    registerAnimAssetLoaders();
}

}  // namespace sp
