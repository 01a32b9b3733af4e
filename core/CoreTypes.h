#pragma once

namespace sp {
// Registers the core's component types and the tags the park's scenes give their objects.
void registerCoreTypes();
}  // namespace sp
