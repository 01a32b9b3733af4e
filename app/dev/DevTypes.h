#pragma once

namespace sp {
// Registers the components of the developers' scenes (scenes/dev/): the showcase's motion and
// the character sheet's held poses.
void registerDevTypes();
}  // namespace sp
