/*
 * Adds each chore component type to the registry that registry() returns; a new type in this
 * folder needs its own add line here to be registered with them.
 */
#include "chores/ChoresTypes.h"

#include "chores/dragdrop/DiveDepth.h"
#include "chores/dragdrop/DragDrop.h"
#include "chores/garden/PlantWatering.h"
#include "chores/gym/Exercise.h"
#include "chores/office/OfficeWork.h"
#include "chores/rope/ClimbPrompt.h"
#include "chores/rope/RopeClimbing.h"
#include "platform/core/Registry.h"

namespace sp {

void registerChoresTypes() {
    Registry& r = registry();
    r.add<OfficeWork>();
    r.add<PlantWatering>();
    r.add<Exercise>();
    r.add<RopeClimbing>();
    r.add<ClimbPrompt>();
    r.add<DragDrop>();
    r.add<DiveDepth>();
}

}  // namespace sp
