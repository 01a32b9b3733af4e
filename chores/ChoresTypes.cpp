#include "chores/ChoresTypes.h"

#include "chores/dragdrop/DiveDepth.h"
#include "chores/dragdrop/DragDrop.h"
#include "chores/rope/RopeClimbing.h"
#include "platform/core/Registry.h"

namespace sp {

// One line per component of this folder, `registry().add<Type>()`, and `registry().addTag()`
// for the tags its scenes use.
void registerChoresTypes() {
    Registry& r = registry();
    r.add<RopeClimbing>();
    r.add<DragDrop>();
    r.add<DiveDepth>();
}

}  // namespace sp
