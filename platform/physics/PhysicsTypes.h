#pragma once

namespace sp {

// Registers the rigid body and collider component types.
void registerPhysicsTypes();

}  // namespace sp
