#pragma once

namespace sp {
// Registers the park walkers and vehicles (and the tags the walkers carry).
void registerCreaturesTypes();
}  // namespace sp
