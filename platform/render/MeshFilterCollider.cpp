/*
 * Copies the drawn mesh's vertices and indices into the collider once, at creation, so replacing
 * the filter's mesh later does not by itself change the collision shape.
 */
#include "platform/render/MeshFilterCollider.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace sp {

void MeshFilterCollider::onCreate() {
    const MeshFilter* filter = object().getComponent<MeshFilter>();
    MeshCollider* collider = object().getComponent<MeshCollider>();
    if (!filter || !filter->mesh || !collider) {
        logError("MeshFilterCollider of " + object().path() +
                 " needs a mesh filter with a mesh and a mesh collider on its object");
        return;
    }
    const Mesh& m = *filter->mesh;
    // The range constructor converts the mesh's indices to the int list passed here.
    collider->setMesh(m.vertices(), std::vector<int>(m.triangles().begin(), m.triangles().end()));
}

}  // namespace sp
