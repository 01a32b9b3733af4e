#pragma once

namespace sp {
// Registers the component types and tags of rides/.
void registerRidesTypes();
}  // namespace sp
