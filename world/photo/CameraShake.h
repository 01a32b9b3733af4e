#pragma once
#include <glm/glm.hpp>

#include <optional>

#include "platform/core/Registry.h"
#include "world/photo/Noise.h"

namespace sp {

// Wobbles its object (normally a camera) around where it stood on its first frame: a slow
// wide sway of `bigRadius` plus a quick small jitter of `smallRadius`, in world X and Y only.
// It shakes while enabled: switch the component on to start a shake and off to end it, which
// puts the object back where it started. The radii may change during a shake (a fading
// tremor); the speeds are taken when it first runs.
class CameraShake : public Component {
public:
    static constexpr std::string_view kTypeName = "CameraShake";
    static void describe(TypeBuilder<CameraShake>& t);

    Transform* myTransform = nullptr;
    // The world position the shake is around, taken on the first frame.
    glm::vec3 initPos{0};
    float bigRadius = 3;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2;

    std::optional<Noise> noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;

    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;
};

}  // namespace sp
