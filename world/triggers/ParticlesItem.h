#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Swaps one effect for another when the player passes, on foot, on a horse or in a car.
class ParticlesItem : public Component {
public:
    static constexpr std::string_view kTypeName = "ParticlesItem";
    static void describe(TypeBuilder<ParticlesItem>& t);

    Ref<SceneObject> FirstParticle;
    Ref<SceneObject> SecondParticle;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
