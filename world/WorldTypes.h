#pragma once

namespace sp {
// Registers the component types and tags of world/: doors and lifts, the park's trigger pieces.
void registerWorldTypes();
}  // namespace sp
