#include "sports/SportsTypes.h"

#include "platform/core/Registry.h"

namespace sp {

// One line per component of this folder, `registry().add<Type>()`, and `registry().addTag()`
// for the tags its scenes use.
void registerSportsTypes() {}

}  // namespace sp
