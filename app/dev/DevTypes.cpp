/*
 * Adds the showcase's component and the three sheet helpers to the shared registry by C++ type.
 */
#include "app/dev/DevTypes.h"

#include "app/dev/SheetPose.h"
#include "app/dev/ShowcaseMotion.h"
#include "platform/core/Registry.h"

namespace sp {

void registerDevTypes() {
    registry().add<ShowcaseMotion>();
    registry().add<SheetPose>();
    registry().add<JointMount>();
    registry().add<ViewLabel>();
}

}  // namespace sp
