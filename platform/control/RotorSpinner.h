#pragma once
#include <glm/glm.hpp>

#include "platform/core/Registry.h"

namespace sp {

// Turns a rotor about one of its own axes at a set speed, every frame.
class RotorSpinner : public Component {
public:
    static constexpr std::string_view kTypeName = "RotorSpinner";
    static void describe(TypeBuilder<RotorSpinner>& t);

    // The fastest a rotor turns, degrees per second.
    static constexpr float kMaxSpeed = 3000;

    // The axis it turns about, in its own axes (turned the other way for the other direction).
    glm::vec3 axis{0, 1, 0};

    // Degrees per second, 0 .. kMaxSpeed: faster is held at the top, and a negative speed (or
    // one that is not a number) stops the rotor.
    float speed() const { return speed_; }
    void setSpeed(float degreesPerSecond);

    void onFrame() override;

private:
    float speed_ = 0;
};

}  // namespace sp
