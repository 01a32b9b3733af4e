#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Fires a bolt: a copy of the bolt template at the launcher's spawn point.
class FireCrossBow : public Component {
public:
    static constexpr std::string_view kTypeName = "FireCrossBow";
    static void describe(TypeBuilder<FireCrossBow>& t);

    Ref<SceneObject> Bolt;
    Ref<SceneObject> BoltSpawn;

    void CrossBowFire();
};

}  // namespace sp
