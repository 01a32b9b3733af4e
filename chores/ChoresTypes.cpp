#include "chores/ChoresTypes.h"

#include "platform/core/Registry.h"

namespace sp {

// One line per component of this folder, `registry().add<Type>()`, and `registry().addTag()`
// for the tags its scenes use.
void registerChoresTypes() {}

}  // namespace sp
