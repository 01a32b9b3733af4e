#include "chores/ChoresTypes.h"

#include "chores/garden/PlantWatering.h"
#include "chores/gym/Exercise.h"
#include "chores/office/OfficeWork.h"
#include "platform/core/Registry.h"

namespace sp {

void registerChoresTypes() {
    Registry& r = registry();
    r.add<OfficeWork>();
    r.add<PlantWatering>();
    r.add<Exercise>();
}

}  // namespace sp
