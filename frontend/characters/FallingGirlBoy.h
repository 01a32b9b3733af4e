#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Shows the boy or the girl version of a scene prop, after the stored choice.
class FallingGirlBoy : public Component {
public:
    static constexpr std::string_view kTypeName = "FallingGirlBoy";
    static void describe(TypeBuilder<FallingGirlBoy>& t);

    Ref<SceneObject> Boy;
    Ref<SceneObject> Girl;

    void onEnable() override;
};

}  // namespace sp
