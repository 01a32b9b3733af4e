/*
 * Builds the whole registry from one call: engine types first, then tags and the activity
 * components, then effects, world, rides and creatures through their own functions. A new group of
 * types joins by having its function called here.
 */
#include "core/GameTypes.h"

#include "core/Activity.h"
#include "core/ActivityManager.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "creatures/CreaturesTypes.h"
#include "effects/EffectsTypes.h"
#include "platform/engine/PlatformTypes.h"
#include "rides/RidesTypes.h"
#include "world/WorldTypes.h"

namespace sp {

void registerAllTypes() {
    registerPlatformTypes();
    Registry& r = registry();
    for (const char* tag : {"Player", "Horse", "PlayerCar", "AI1", "AI2", "OtherCar", "Box1", "Car",
                            "Box", "Ball", "Shark", "SlideMove", "RollerCoster", "Sound"})
        r.addTag(tag);
    r.add<Activity>();
    r.add<ActivityManager>();
    r.add<GameManager>();
    r.add<SaveManager>();
    registerEffectsTypes();
    registerWorldTypes();
    registerRidesTypes();
    registerCreaturesTypes();
}

}  // namespace sp
