#pragma once
#include "platform/core/Registry.h"

namespace sp {

// A water zone the player wades through: the splash effect plays and the run button's
// highlight pulses while the player is in it.
class InsideWater : public Component {
public:
    static constexpr std::string_view kTypeName = "InsideWater";
    static void describe(TypeBuilder<InsideWater>& t);

    // The run button, whose animator is its highlight.
    Ref<SceneObject> RunButton;
    // The wading effect.
    Ref<SceneObject> Particle;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void wading(bool on);
};

}  // namespace sp
