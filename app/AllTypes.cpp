/*
 * Runs the registration function of each folder in turn, platform first and dev last. A new folder
 * needs its include and its call here, placed after the folders it builds on, or its types stay
 * unregistered.
 */
#include "app/AllTypes.h"

#include "app/dev/DevTypes.h"
#include "chores/ChoresTypes.h"
#include "core/CoreTypes.h"
#include "creatures/CreaturesTypes.h"
#include "effects/EffectsTypes.h"
#include "frontend/FrontendTypes.h"
#include "platform/engine/PlatformTypes.h"
#include "rides/RidesTypes.h"
#include "riding/RidingTypes.h"
#include "sports/SportsTypes.h"
#include "world/WorldTypes.h"

namespace sp {

void registerAllTypes() {
    registerPlatformTypes();
    registerCoreTypes();
    registerEffectsTypes();
    registerWorldTypes();
    registerFrontendTypes();
    registerRidesTypes();
    registerSportsTypes();
    registerRidingTypes();
    registerChoresTypes();
    registerCreaturesTypes();
    registerDevTypes();
}

}  // namespace sp
