/*
 * Adds six component types to the registry, among them JointMount and ViewLabel, which SheetPose.h
 * declares beside SheetPose.
 */
#include "app/dev/DevTypes.h"

#include "app/dev/DevAim.h"
#include "app/dev/DevCue.h"
#include "app/dev/SheetPose.h"
#include "app/dev/ShowcaseMotion.h"
#include "platform/core/Registry.h"

namespace sp {

void registerDevTypes() {
    registry().add<ShowcaseMotion>();
    registry().add<SheetPose>();
    registry().add<JointMount>();
    registry().add<ViewLabel>();
    registry().add<DevCue>();
    registry().add<DevAim>();
}

}  // namespace sp
