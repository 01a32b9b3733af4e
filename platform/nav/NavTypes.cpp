/*
 * Adds the navigation components to the shared registry by type, obstacle and bake included, so
 * code that looks them up there must run after this call.
 */
#include "platform/nav/NavTypes.h"

#include "platform/nav/AICharacterControl.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBake.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"

namespace sp {

void registerNavTypes() {
    registry().add<NavMeshSurface>();
    registry().add<NavMeshAgent>();
    registry().add<AICharacterControl>();
    registry().add<NavMeshBake>();
    registry().add<NavMeshObstacle>();
}

}  // namespace sp
