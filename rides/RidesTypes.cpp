/*
 * Adds the ride components, two light trails, five types from slides and two from coaster, to the
 * shared registry; a further ride type needs its header and its own add line here.
 */
#include "rides/RidesTypes.h"

#include "rides/Trails.h"
#include "rides/Trails1.h"
#include "rides/coaster/RollerCoster.h"
#include "rides/coaster/RollerCosterTrigger.h"
#include "rides/slides/PlayerSlide.h"
#include "rides/slides/SlideEnd.h"
#include "rides/slides/Slided.h"
#include "rides/slides/TubeController.h"
#include "rides/slides/WaterFlow.h"

namespace sp {

void registerRidesTypes() {
    Registry& r = registry();
    r.add<Trails>();
    r.add<Trails1>();
    r.add<PlayerSlide>();
    r.add<TubeController>();
    r.add<SlideEnd>();
    r.add<WaterFlow>();
    r.add<Slided>();
    r.add<RollerCoster>();
    r.add<RollerCosterTrigger>();
}

}  // namespace sp
