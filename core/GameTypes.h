#pragma once

namespace sp {
// Registers every component type of the game and the engine, so scene files can name them.
void registerAllTypes();
}  // namespace sp
