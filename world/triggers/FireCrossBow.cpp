/*
 * Spawns a copy of the bolt with the spawn point's position and rotation on each call. If either
 * reference is missing, nothing is spawned.
 */
#include "world/triggers/FireCrossBow.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void FireCrossBow::describe(TypeBuilder<FireCrossBow>& t) {
    t.field("Bolt", &FireCrossBow::Bolt);
    t.field("BoltSpawn", &FireCrossBow::BoltSpawn);
    t.op("CrossBowFire", &FireCrossBow::CrossBowFire);
}

void FireCrossBow::CrossBowFire() {
    SceneObject* bolt = Bolt.get();
    SceneObject* spawn = BoltSpawn.get();
    if (!bolt || !spawn) return;
    world().instantiate(*bolt, spawn->transform().position(), spawn->transform().rotation());
}

}  // namespace sp
