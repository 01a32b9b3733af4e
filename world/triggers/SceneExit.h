#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Leaves the park for the "leave the park?" screen while the escape key is held.
class SceneExit : public Component {
public:
    static constexpr std::string_view kTypeName = "SceneExit";
    static void describe(TypeBuilder<SceneExit>&) {}

    static constexpr const char* kScene = "SchoolSceneMenu";

    void onFrame() override;
};

}  // namespace sp
