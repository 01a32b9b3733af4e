#pragma once
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

// Switches on a set of objects as the scene starts, whatever the scene file left them.
class EnvActivator : public Component {
public:
    static constexpr std::string_view kTypeName = "EnvActivator";
    static void describe(TypeBuilder<EnvActivator>& t);

    std::vector<Ref<SceneObject>> Env;

    void onCreate() override;
};

}  // namespace sp
