#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Shows and hides the panel that explains the controls.
class Controls_guide : public Component {
public:
    static constexpr std::string_view kTypeName = "Controls_guide";
    static void describe(TypeBuilder<Controls_guide>& t);

    Ref<SceneObject> panel;
    // Kept for the scenes that set it; the panel stays until closed.
    float time = 0;

    void panelshowl();
    void panelhide();
};

}  // namespace sp
