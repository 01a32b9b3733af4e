#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/MathUtil.h"

namespace sp {

class World;

// Random play for robustness runs: before each frame, perhaps a finger down somewhere on the
// screen (held and dragged a few frames), perhaps a key tapped or held. It draws from a
// generator of its own, so the game's random source goes on as it would without it.
class Monkey {
public:
    explicit Monkey(std::uint32_t seed) : rng_(seed) {}

    // What the monkey does before the next frame of `world`, touching with `finger`.
    void act(World& world, int finger);
    // Lifts the finger and the key still down.
    void letGo(World& world, int finger);

private:
    Random rng_;
    int fingerFrames_ = 0;  // frames the finger stays down; 0: it is up
    glm::vec2 fingerAt_{0};
    std::string heldKey_;
    int keyFrames_ = 0;
};

}  // namespace sp
