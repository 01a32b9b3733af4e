/*
 * Adds the two trail components to the registry that registry() returns.
 */
#include "rides/RidesTypes.h"

#include "rides/Trails.h"
#include "rides/Trails1.h"

namespace sp {

void registerRidesTypes() {
    Registry& r = registry();
    r.add<Trails>();
    r.add<Trails1>();
}

}  // namespace sp
