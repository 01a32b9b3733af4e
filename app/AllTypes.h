#pragma once

namespace sp {
// Registers every component type and tag of the engine and the game, so scene files can name
// them: each folder's own registration, in the order the folders depend on each other.
void registerAllTypes();
}  // namespace sp
