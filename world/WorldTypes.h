#pragma once

namespace sp {
// Registers the component types and tags of world/.
void registerWorldTypes();
}  // namespace sp
