#pragma once

namespace sp {
// Registers the component types and tags of frontend/.
void registerFrontendTypes();
}  // namespace sp
