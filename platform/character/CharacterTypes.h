#pragma once

namespace sp {
// Registers the dressed figure's component and the built-in rigs and clip sets of the
// humanoid and the creatures.
void registerCharacterTypes();
}  // namespace sp
