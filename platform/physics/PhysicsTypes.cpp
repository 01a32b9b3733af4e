/*
 * Adds the rigid body and collider component types to the shared registry.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sp {

void registerPhysicsTypes() {
    Registry& r = registry();
    r.add<Rigidbody>();
    // The base goes in ahead of MeshCollider, whose description names it as base.
    r.add<Collider>();
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
    r.add<MeshCollider>();
}

}  // namespace sp
