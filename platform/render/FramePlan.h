#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "platform/render/Camera.h"

namespace sp {

class World;
class Mesh;
class Material;
class Texture;
class ParticleSystem;

enum class DrawKind { Mesh, Sprite, Particles };

// One thing to draw. Pointers stay valid until the world's next step, which is all a plan
// lives for (it is made after a step and drawn at once).
struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    const Mesh* mesh = nullptr;
    std::uint32_t subMesh = 0;
    const Material* material = nullptr;
    glm::mat4 model{1};
    glm::vec4 tint{1};                 // sprite colour
    const Texture* texture = nullptr;  // sprites: the picture, in place of the material's
    glm::vec4 uvRect{0, 0, 1, 1};      // sprites: the region of it (x, y, width, height)
    const ParticleSystem* particles = nullptr;
    int queue = 0;
    float viewDepth = 0;  // metres in front of the camera
    bool castShadows = false;
    bool receiveShadows = false;
};

// Consecutive items that one draw call can cover: the same mesh, sub-mesh, material and
// shadow flags, drawn instanced with one model matrix each.
struct Batch {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct CameraPass {
    const Camera* camera = nullptr;
    glm::mat4 view{1}, projection{1};
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    glm::ivec4 viewport{0};  // pixels: x, y (from the bottom), width, height
    ClearMode clear = ClearMode::Sky;
    glm::vec4 background{0};
    std::vector<DrawItem> items;  // in drawing order
    std::vector<Batch> batches;   // covers `items` in order
};

struct PointLightData {
    glm::vec3 position;
    glm::vec3 color;  // colour times intensity
    float range;
};

struct Environment {
    glm::vec3 skyTop, skyHorizon, ground, ambient;
    bool fog = false;
    glm::vec3 fogColor{0};
    float fogStart = 0, fogEnd = 1;
    float shadowDistance = 50;
};

struct FramePlan {
    std::vector<CameraPass> passes;  // in camera depth order
    bool hasSun = false;
    glm::vec3 sunDirection{0, -1, 0};  // the way the light travels
    glm::vec3 sunColor{0};             // colour times intensity
    bool sunShadows = false;
    int shadowMapSize = 2048;  // texels per side
    float shadowStrength = 0;
    glm::mat4 shadowViewProjection{1};
    std::vector<DrawItem> shadowCasters;
    std::vector<Batch> shadowBatches;
    std::vector<PointLightData> pointLights;  // the strongest few, nearest the main view first
    Environment environment;

    int drawCalls() const;  // colour passes plus the shadow pass
    int itemCount() const;
};

struct PlanOptions {
    bool batching = true;  // group equal opaque draws into instanced calls
    bool cull = true;      // leave out what is outside each camera's view
    int maxPointLights = 8;
    // The quality setting's share of the sun's shadows: map size (0: none) and distance.
    int shadowMapSize = 2048;
    float shadowDistanceScale = 1;
    // Set: the plan draws this camera alone, over the whole screen (a photo through it).
    const Camera* onlyCamera = nullptr;
};

// Everything the GL renderer needs, worked out without GL: which cameras draw, in what
// order, which renderers each sees (culled against its view), sorted opaque by queue then
// state (and batched), transparent by queue then back to front; the lights, the sun's shadow
// view and the fog and sky.
FramePlan planFrame(const World& world, glm::ivec2 screen, const PlanOptions& options = {});

}  // namespace sp
