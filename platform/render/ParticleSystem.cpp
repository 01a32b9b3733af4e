/*
 * Runs a particle emitter on the CPU, one simulate call per frame. Each call moves and ages the
 * live particles, removes the expired ones and then, while playing, emits the burst and the steady
 * stream. Play only resets the cycle state; the particles themselves appear in the next simulate
 * call. Both kinds of emission go through emitOne, which enforces the particle limit. Size and
 * colour are not stored per frame but worked out from a particle's age on request.
 */
#include "platform/render/ParticleSystem.h"
#include "platform/core/ValueLimits.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"

namespace sp {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("loop", &ParticleSystem::loop);
    t.field("duration", &ParticleSystem::duration).within(0, kMaxSeconds);
    t.field("rate", &ParticleSystem::rate).within(0, kMaxCount);
    t.field("burstCount", &ParticleSystem::burstCount).within(0, kMaxCount);
    t.field("lifetime", &ParticleSystem::lifetime).within(0, kMaxSeconds);
    t.field("speed", &ParticleSystem::speed).within(-kMaxWorldSpeed, kMaxWorldSpeed);
    t.field("size", &ParticleSystem::size);
    t.field("sizeStart", &ParticleSystem::sizeStart);
    t.field("sizeEnd", &ParticleSystem::sizeEnd);
    t.field("colorStart", &ParticleSystem::colorStart);
    t.field("colorEnd", &ParticleSystem::colorEnd);
    t.field("coneAngle", &ParticleSystem::coneAngle);
    t.field("radius", &ParticleSystem::radius);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("maxParticles", &ParticleSystem::maxParticles).within(0, kMaxCount);
    t.field("material", &ParticleSystem::material);
    t.op("Play", &ParticleSystem::Play);
    t.op("Stop", &ParticleSystem::Stop);
    t.op("Clear", &ParticleSystem::Clear);
    t.op<int>("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::onCreate() {
    // Each system gets its own stream so two bursts side by side do not look the same.
    rng_.seed(static_cast<std::uint32_t>(Random::shared().range(0, 0x7fffffff)));
}

// Enabling a system that is already playing leaves its cycle running instead of restarting it.
void ParticleSystem::onEnable() {
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::onFrame() { simulate(time().deltaTime()); }

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    burstDone_ = false;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    // At the limit new particles are dropped, not queued, and no old one is removed to make room.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Transform& t = transform();
    // A direction within the cone around +Z, spread evenly over the cone's cap.
    float cosMax = std::cos(glm::radians(clamp(coneAngle, 0.0f, 180.0f)));
    // Equal steps in z cover equal areas of a sphere, so an even pick here avoids crowding at the
    // axis. A 25 degree cone picks z from about 0.906 to 1.
    float z = rng_.range(cosMax, 1.0f);
    float phi = rng_.range(0.0f, 6.2831853f);
    float s = std::sqrt(std::max(0.0f, 1 - z * z));
    glm::vec3 local(s * std::cos(phi), s * std::sin(phi), z);
    glm::vec3 dir = t.rotation() * local;
    // The start offset reuses the sideways part of the direction, so particles flying further
    // outwards also start further out.
    glm::vec3 start = t.position() + t.rotation() * (glm::vec3(local.x, local.y, 0) * radius);
    Particle p;
    p.position = start;
    p.velocity = dir * rng_.range(speed.x, speed.y);
    p.age = 0;
    // The floor keeps the division in lifeFraction away from zero.
    p.lifetime = std::max(rng_.range(lifetime.x, lifetime.y), 1e-3f);
    p.size = rng_.range(size.x, size.y);
    p.spin = rng_.range(0.0f, 360.0f);
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move first, so particles born this frame start at the emitter.
    const glm::vec3 g(0, -9.81f * gravity, 0);
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so gravity already counts in the step in which it
        // acts.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees their places under the limit.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    if (!burstDone_) {
        Emit(burstCount);
        burstDone_ = true;
    }
    float emitTime = dt;
    cycleTime_ += dt;
    if (cycleTime_ >= duration && duration > 0) {
        if (loop) {
            // The remainder carries over so cycles do not drift: with duration 5, a time of 5.25
            // becomes 0.25. The next burst follows in the next call.
            cycleTime_ = std::fmod(cycleTime_, duration);
            burstDone_ = false;
        } else {
            // Emit only for the part of this frame still inside the cycle.
            emitTime = std::max(0.0f, dt - (cycleTime_ - duration));
            playing_ = false;
        }
    }
    // Fractions of a particle are saved up between frames. At rate 10 and 0.016 s a frame adds
    // 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rate * emitTime;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    Emit(n);
}

float ParticleSystem::lifeFraction(const Particle& p) const { return clamp01(p.age / p.lifetime); }

float ParticleSystem::currentSize(const Particle& p) const {
    return p.size * lerpUnclamped(sizeStart, sizeEnd, lifeFraction(p));
}

glm::vec4 ParticleSystem::currentColor(const Particle& p) const {
    return glm::mix(colorStart, colorEnd, lifeFraction(p));
}

}  // namespace sp
