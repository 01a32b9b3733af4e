#pragma once

namespace sp {
// Registers the component types and tags of effects/.
void registerEffectsTypes();
}  // namespace sp
