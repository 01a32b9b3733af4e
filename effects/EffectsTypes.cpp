/*
 * Adds the sprite-sheet and motion components to the shared registry, then has the sheet pictures
 * put in place.
 */
#include "effects/EffectsTypes.h"

#include "effects/motion/ChangeMaterial.h"
#include "effects/motion/Obscured.h"
#include "effects/motion/RotateController01.h"
#include "effects/motion/RotateHelper.h"
#include "effects/motion/Rotator.h"
#include "effects/motion/cameraMove.h"
#include "effects/sprites/SheetPictures.h"
#include "effects/sprites/TSpriteSheet.h"

namespace sp {

void registerEffectsTypes() {
    Registry& r = registry();
    r.add<TSpriteSheet>();
    r.add<Rotator>();
    r.add<RotateHelper>();
    r.add<RotateController01>();
    r.add<ChangeMaterial>();
    r.add<Obscured>();
    r.add<cameraMove>();
    // Materials name these sheets, so they go into the asset library and not the registry.
    sheets::registerSheetPictures();
}

}  // namespace sp
