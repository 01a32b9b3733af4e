#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Keeps an object (a light, a glow) hidden until anything touches this volume.
class LightActivator : public Component {
public:
    static constexpr std::string_view kTypeName = "LightActivator";
    static void describe(TypeBuilder<LightActivator>& t);

    Ref<SceneObject> toActivate;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
