#pragma once
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

// Switches one set of clothing objects on and another off.
class Clothes : public Component {
public:
    static constexpr std::string_view kTypeName = "Clothes";
    static void describe(TypeBuilder<Clothes>& t);

    std::vector<Ref<SceneObject>> ClothesActive;
    std::vector<Ref<SceneObject>> ClothesFalse;

    void ClothesActiveFalse();
};

}  // namespace sp
