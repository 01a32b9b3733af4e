/*
 * Keeps a navigation agent heading for wherever its target is now.
 */
#include "creatures/SampleNavMesh.h"

#include "platform/core/SceneObject.h"

namespace sp {

void SampleNavMesh::describe(TypeBuilder<SampleNavMesh>& t) {
    t.field("Target", &SampleNavMesh::Target);
    t.field("Agent", &SampleNavMesh::Agent);
}

void SampleNavMesh::onFirstFrame() { Agent = getComponent<NavMeshAgent>(); }

void SampleNavMesh::onFrame() {
    NavMeshAgent* agent = Agent.get();
    SceneObject* target = Target.get();
    // Set again each frame because the position passed is a snapshot; without an agent or target,
    // nothing happens.
    if (agent && target) agent->setDestination(target->transform().position());
}

}  // namespace sp
