#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Hides an object when anything touches this volume.
class DeActivator : public Component {
public:
    static constexpr std::string_view kTypeName = "DeActivator";
    static void describe(TypeBuilder<DeActivator>& t);

    Ref<SceneObject> obj;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
