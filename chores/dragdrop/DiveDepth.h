#pragma once
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

// What the dive slider drives: the depth the underwater player swims toward, from the
// surface (a value of 0) to `depth` metres below it (1). The body moves only while its
// vertical position is free, which the slider allows only while it is held, so the player
// stays at whatever depth it reached once the slider lets go.
class DiveDepth : public Component {
public:
    static constexpr std::string_view kTypeName = "DiveDepth";
    static void describe(TypeBuilder<DiveDepth>& t);

    Ref<Rigidbody> body;
    // World height of the water's surface.
    float surface = 0;
    // Metres below the surface at a value of 1.
    float depth = 4;
    // Metres per second up or down.
    float speed = 1.5f;
    // The slider's value now, 0..1.
    float wanted = 0;

    // The slider's value-changed list: the depth to swim toward, 0..1.
    void SetDepth(float value);

    void onPhysicsStep() override;
};

}  // namespace sp
