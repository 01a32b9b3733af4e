#include "core/CoreTypes.h"

#include "core/activity/Activity.h"
#include "core/activity/ActivityManager.h"
#include "core/gameplay/GameManager.h"
#include "core/progress/SaveManager.h"
#include "platform/core/Registry.h"

namespace sp {

void registerCoreTypes() {
    Registry& r = registry();
    for (const char* tag : {"Player", "Horse", "PlayerCar", "AI1", "AI2", "OtherCar", "Box1", "Car",
                            "Box", "Ball", "Shark", "SlideMove", "RollerCoster", "Sound"})
        r.addTag(tag);
    r.add<Activity>();
    r.add<ActivityManager>();
    r.add<GameManager>();
    r.add<SaveManager>();
}

}  // namespace sp
