/*
 * Looks the filter up again on each call; null without a filter or mesh.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshFilter.h"

namespace sp {

Mesh* MeshRenderer::mesh() const {
    auto* f = object().getComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

}  // namespace sp
