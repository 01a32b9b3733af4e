#pragma once

namespace sp {
// Registers the world-interaction components: doors and lifts, the park's trigger pieces.
void registerWorldTypes();
}  // namespace sp
