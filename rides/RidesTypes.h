#pragma once

namespace sp {
// Registers the ride components.
void registerRidesTypes();
}  // namespace sp
