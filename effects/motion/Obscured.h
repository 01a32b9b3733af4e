#pragma once
#include <memory>

#include "platform/core/Registry.h"
#include "platform/render/Material.h"

namespace sp {

// Puts the materials of its object and every child into one fixed drawing order, so a
// model drawn behind glass or water is drawn at a known moment; one material is left alone.
class Obscured : public Component {
public:
    static constexpr std::string_view kTypeName = "Obscured";
    static void describe(TypeBuilder<Obscured>& t);

    // The material left in its own order.
    std::shared_ptr<Material> stoppedMaterial;

    // The drawing order given to every other material.
    static constexpr int kRenderQueue = 2002;

    void onFrame() override;
};

}  // namespace sp
