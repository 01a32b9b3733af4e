/*
 * Keeps two lists in step: the materials and, for each slot, whether it holds this renderer's own
 * copy. The getters material() and materials() go through ownSlot, which clones a shared material
 * once and puts the clone in the slot; the shared setters clear the flags, so the next such call
 * clones again. The flag list can be shorter or longer than the slots, so it is resized before its
 * flags are read.
 */
#include "platform/render/Renderer.h"

namespace sp {

void Renderer::describe(TypeBuilder<Renderer>& t) {
    t.field("materials", &Renderer::materials_);
    t.field("castShadows", &Renderer::castShadows);
    t.field("receiveShadows", &Renderer::receiveShadows);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    // Other slots keep their flags; slots without one yet count as shared.
    own_.resize(materials_.size(), false);
    own_[0] = false;
}

// Needs i below materials_.size(). An empty slot gives null and stays unowned, so a material put
// there later is still cloned.
std::shared_ptr<Material> Renderer::ownSlot(std::size_t i) {
    // Template copies and scene loading fill the slots without going through the setters.
    own_.resize(materials_.size(), false);
    if (!materials_[i]) return nullptr;
    if (!own_[i]) {
        // The clone replaces the shared pointer in this slot, so sharedMaterial() returns the
        // clone from now on, while other renderers keep the original.
        materials_[i] = materials_[i]->clone();
        own_[i] = true;
    }
    return materials_[i];
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) return nullptr;
    return ownSlot(0);
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    own_.assign(materials_.size(), false);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) ownSlot(i);
    return materials_;
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> list) {
    own_.resize(materials_.size(), false);
    std::vector<bool> own(list.size(), false);
    // A slot stays owned only if the same copy comes back at the same index. Giving back two own
    // copies in swapped order marks both as shared, and the next materials() call clones them
    // again. This must be worked out before materials_ is replaced.
    for (std::size_t i = 0; i < list.size(); ++i)
        own[i] = i < materials_.size() && own_[i] && list[i] == materials_[i];
    materials_ = std::move(list);
    own_ = std::move(own);
}

}  // namespace sp
