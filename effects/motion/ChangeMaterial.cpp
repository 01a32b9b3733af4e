/*
 * Swaps one entry of a mesh renderer's material list for one of the configured choices.
 * MaterialOutfit checks the renderer, the choice and the slot before it touches the list, so bad
 * input ends in a logged error and an unchanged mesh.
 */
#include "effects/motion/ChangeMaterial.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace sp {

void ChangeMaterial::describe(TypeBuilder<ChangeMaterial>& t) {
    t.field("material", &ChangeMaterial::material);
    t.field("render", &ChangeMaterial::render);
    t.field("MaterialOIndex", &ChangeMaterial::MaterialOIndex);
    t.op<int>("MaterialOutfit", &ChangeMaterial::MaterialOutfit);
}

void ChangeMaterial::onCreate() { render = getComponent<MeshRenderer>(); }

void ChangeMaterial::MaterialOutfit(int index) {
    // Looked up again on each call, so the swap does not depend on onCreate having run first.
    render = getComponent<MeshRenderer>();
    MeshRenderer* r = render.get();
    if (!r) {
        logError("ChangeMaterial on '" + object().path() + "': no mesh renderer to dress");
        return;
    }
    // This is a local copy: the new material reaches the mesh only through the setMaterials call
    // at the end.
    std::vector<std::shared_ptr<Material>> list = r->materials();
    // An outfit button wired to a choice or slot that is not there changes nothing, rather
    // than writing past the lists.
    if (index < 0 || index >= static_cast<int>(material.size()) || MaterialOIndex < 0 ||
        MaterialOIndex >= static_cast<int>(list.size())) {
        logError("ChangeMaterial on '" + object().path() + "': no choice " + std::to_string(index) +
                 " for slot " + std::to_string(MaterialOIndex));
        return;
    }
    list[MaterialOIndex] = material[index];
    r->setMaterials(std::move(list));
}

}  // namespace sp
