/*
 * Swaps one material in the renderer's list, either on request through MaterialOutfit or on enable
 * when Status is set. boolset only stores that flag, so a change to it shows at the next enable.
 */
#include "frontend/characters/ChangeClothes.h"

#include "platform/core/SceneObject.h"

namespace sp {

void ChangeClothes::describe(TypeBuilder<ChangeClothes>& t) {
    t.field("material", &ChangeClothes::material);
    t.field("Status", &ChangeClothes::Status);
    t.field("render", &ChangeClothes::render);
    t.field("MaterialOIndex", &ChangeClothes::MaterialOIndex);
    t.op<int>("MaterialOutfit", &ChangeClothes::MaterialOutfit);
    t.op<bool>("boolset", &ChangeClothes::boolset);
}

void ChangeClothes::onFirstFrame() { render = object().getComponent<Renderer>(); }

void ChangeClothes::onEnable() {
    if (Status) MaterialOutfit(1);
}

void ChangeClothes::MaterialOutfit(int index) {
    // Fetched on each call, so an outfit can go on before onFirstFrame has filled the field.
    render = object().getComponent<Renderer>();
    Renderer* r = render.get();
    if (!r || index < 0 || index >= int(material.size())) return;
    std::vector<std::shared_ptr<Material>> list = r->materials();
    if (MaterialOIndex < 0 || MaterialOIndex >= int(list.size())) return;
    // Only this slot changes; the list goes back whole, so the other slots keep their materials.
    list[std::size_t(MaterialOIndex)] = material[std::size_t(index)];
    r->setMaterials(std::move(list));
}

void ChangeClothes::boolset(bool mat) { Status = mat; }

}  // namespace sp
