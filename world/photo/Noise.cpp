/*
 * Slides a random starting point through Perlin noise and stretches each sample from about 0..1 to
 * -1..1, so 0.75 becomes 0.5.
 */
#include "world/photo/Noise.h"

#include "platform/core/MathUtil.h"

namespace sp {

Noise::Noise(float speed) : Noise(speed, Random::shared()) {}

Noise::Noise(float speed, Random& random)
    : seed(random.range(0.0f, 1.0f), random.range(0.0f, 1.0f)), speed(speed) {}

float Noise::Update(float frameTime) {
    seed += glm::vec2(1, 1) * speed * frameTime;
    return 2 * perlinNoise(seed.x, seed.y) - 1;
}

}  // namespace sp
