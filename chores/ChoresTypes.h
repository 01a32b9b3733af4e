#pragma once

namespace sp {
// Registers the component types and tags of chores/.
void registerChoresTypes();
}  // namespace sp
