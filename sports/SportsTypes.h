#pragma once

namespace sp {
// Registers the component types and tags of sports/.
void registerSportsTypes();
}  // namespace sp
