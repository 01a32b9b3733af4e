#pragma once
#include <memory>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/render/Material.h"

namespace sp {

class MeshRenderer;

// Swaps one material slot of its object's mesh for one of a set of choices: an outfit's
// colour or pattern.
class ChangeMaterial : public Component {
public:
    static constexpr std::string_view kTypeName = "ChangeMaterial";
    static void describe(TypeBuilder<ChangeMaterial>& t);

    // The choices.
    std::vector<std::shared_ptr<Material>> material;
    // The object's own mesh renderer, found on creation.
    Ref<MeshRenderer> render;
    // The slot of the mesh that is replaced.
    int MaterialOIndex = 0;

    void onCreate() override;

    // Puts choice `index` into slot MaterialOIndex.
    void MaterialOutfit(int index);
};

}  // namespace sp
