/*
 * Hands the address of wait to the shared chaser routine, started on enable and stopped by the
 * same name on disable.
 */
#include "rides/Trails1.h"

#include "rides/ChaserLights.h"

namespace sp {

void Trails1::describe(TypeBuilder<Trails1>& t) {
    t.field("wait", &Trails1::wait);
    t.routine("StartTrails", &Trails1::StartTrails);
}

void Trails1::onEnable() { startRoutine("StartTrails", StartTrails()); }

void Trails1::onDisable() { stopRoutine("StartTrails"); }

Routine Trails1::StartTrails() { return kLook.run(object(), &wait); }

}  // namespace sp
