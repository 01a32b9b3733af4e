#pragma once
#include <memory>

#include "platform/anim/Curve.h"
#include "platform/core/Registry.h"

namespace sp {

// Turns its object about the vertical axis at a speed shaped over time by a curve, holding
// it upright: a parasol, a carousel.
class Rotator : public Component {
public:
    static constexpr std::string_view kTypeName = "Rotator";
    static void describe(TypeBuilder<Rotator>& t);

    // Speed profile over the seconds since the component started.
    std::shared_ptr<Curve> curve;
    // Degrees per frame for a curve value of 1.
    float speed = 0;
    // Seconds accumulated since the component started.
    float time = 0;

    void onFrame() override;
};

}  // namespace sp
