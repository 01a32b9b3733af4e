#pragma once

namespace sp {
// Registers the sprite-sheet and motion effect components and the park's sprite sheets.
void registerEffectsTypes();
}  // namespace sp
