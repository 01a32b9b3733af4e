#pragma once

namespace sp {

// Registers the character control, the camera rig and the on-screen controls.
void registerControlTypes();

}  // namespace sp
