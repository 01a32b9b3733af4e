#pragma once
#include <memory>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace sp {

// An outfit change: puts one of its materials into one slot of a character's renderer.
class ChangeClothes : public Component {
public:
    static constexpr std::string_view kTypeName = "ChangeClothes";
    static void describe(TypeBuilder<ChangeClothes>& t);

    // The outfits.
    std::vector<std::shared_ptr<Material>> material;
    // When true, enabling the component puts on outfit 1.
    bool Status = false;
    // The renderer on its own object.
    Ref<Renderer> render;
    // The slot outfits replace.
    int MaterialOIndex = 0;

    void onFirstFrame() override;
    void onEnable() override;

    void MaterialOutfit(int index);
    void boolset(bool mat);
};

}  // namespace sp
