#pragma once

namespace sp {
// Registers the component types and tags of riding/.
void registerRidingTypes();
}  // namespace sp
