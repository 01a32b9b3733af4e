#include "riding/RidingTypes.h"

#include "platform/core/Registry.h"
#include "riding/helicopter/HelicopterController.h"
#include "riding/horse/HorseFootSound.h"
#include "riding/horse/HorseRiding.h"
#include "riding/horse/ModelsAnimator.h"

namespace sp {

void registerRidingTypes() {
    Registry& r = registry();
    r.add<HorseRiding>();
    r.add<ModelsAnimator>();
    r.add<HorseFootSound>();
    r.add<HelicopterController>();
}

}  // namespace sp
