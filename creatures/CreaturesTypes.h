#pragma once

namespace sp {
// Registers the component types and tags of creatures/.
void registerCreaturesTypes();
}  // namespace sp
