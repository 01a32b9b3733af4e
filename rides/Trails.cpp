#include "rides/Trails.h"

#include "rides/ChaserLights.h"

namespace sp {

void Trails::describe(TypeBuilder<Trails>& t) {
    t.field("time", &Trails::time);
    t.routine("StartTrails", &Trails::StartTrails);
}

void Trails::onEnable() { startRoutine("StartTrails", StartTrails()); }

// A component switched off and on again starts one fresh run, not a second one alongside.
void Trails::onDisable() { stopRoutine("StartTrails"); }

Routine Trails::StartTrails() { return kLook.run(object(), &time); }

}  // namespace sp
