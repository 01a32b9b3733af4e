#pragma once
#include <glm/glm.hpp>

namespace sp {

class Random;

// One channel of smooth wobble: a point sliding along the diagonal of the 2D gradient noise,
// read as a value in about -1..1. Each starts at its own random place, so two channels made
// alike still wobble differently.
class Noise {
public:
    explicit Noise(float speed);
    Noise(float speed, Random& random);

    // Advances by one frame of `frameTime` seconds and gives the next value. A frame time of
    // 0 gives the same value again.
    float Update(float frameTime);

    glm::vec2 seed{0};
    float speed = 0;
};

}  // namespace sp
