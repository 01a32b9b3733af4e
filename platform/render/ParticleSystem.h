#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Registry.h"
#include "platform/render/Material.h"

namespace sp {

struct Particle {
    glm::vec3 position;  // world space
    glm::vec3 velocity;  // metres per second
    float age;           // seconds
    float lifetime;      // seconds
    float size;          // metres, at the start of its life
    float spin;          // degrees of roll of its quad
};

// Emits particles from its object, along its +Z within a cone, at `rate` per second and in
// bursts; each particle grows from sizeStart to sizeEnd times its start size and fades from
// colorStart to colorEnd over its life. Simulated on scaled game time in the frame (no
// window needed); drawn as camera-facing quads.
class ParticleSystem : public Component {
public:
    static constexpr std::string_view kTypeName = "ParticleSystem";
    static void describe(TypeBuilder<ParticleSystem>& t);

    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;          // seconds of one emission cycle
    float rate = 10;             // particles per second while emitting
    int burstCount = 0;          // particles emitted at once at the start of each cycle
    glm::vec2 lifetime{1, 2};    // seconds, picked in this range per particle
    glm::vec2 speed{1, 3};       // metres per second
    glm::vec2 size{0.2f, 0.4f};  // metres
    float sizeStart = 1;         // size factor at birth
    float sizeEnd = 1;           // size factor at death
    glm::vec4 colorStart{1};
    glm::vec4 colorEnd{1, 1, 1, 0};
    float coneAngle = 25;  // degrees from +Z
    float radius = 0;      // metres: particles start this far out from the centre
    float gravity = 0;     // times the world's 9.81 m/s^2 downwards
    int maxParticles = 1000;
    std::shared_ptr<Material> material;

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

    // Starts (or restarts) emission; particles already out live on.
    void Play();
    // Ends emission; particles already out live on.
    void Stop();
    // Removes every particle.
    void Clear();
    // Sends out `count` particles at once, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    // Where particle i is in its life, 0..1, and what that makes its size and colour.
    float lifeFraction(const Particle& p) const;
    float currentSize(const Particle& p) const;
    glm::vec4 currentColor(const Particle& p) const;

    // Advances the simulation by dt seconds (what the frame hook does with the frame time).
    void simulate(float dt);
    void seed(std::uint32_t s) { rng_.seed(s); }

private:
    void emitOne();

    std::vector<Particle> particles_;
    Random rng_{12345};
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool burstDone_ = false;
};

}  // namespace sp
