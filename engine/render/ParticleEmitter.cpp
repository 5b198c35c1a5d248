/*
 * Keeps the particles of one emitter: each simulate step ages and moves the living, drops the
 * expired, then spawns what the rate has earned. Spawning takes its directions from the emitter's
 * own random state, so the same seed and steps repeat the same directions.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 fall(0.0f, -kGravity * gravity * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    // Before spawning, so that expired particles free their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting) {
        // Otherwise a leftover fraction would carry over to when emitting resumes.
        pending_ = 0.0f;
        return;
    }
    // Fractions carry over: rate 10 and a step of 0.25 s give 2.5, so two spawn and 0.5 waits. A
    // full emitter still uses up its share, so no backlog builds.
    pending_ += std::max(rate, 0.0f) * dt;
    while (pending_ >= 1.0f) {
        spawn();
        pending_ -= 1.0f;
    }
}

void ParticleEmitter::spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // Uniform over the cone's cap: cos(theta) evenly between cos(spread) and 1.
    const float cosTheta = 1.0f - nextRandom() * (1.0f - std::cos(spread * math::kDeg2Rad));
    // Rounding could push the difference just below zero, where the root is NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * math::kPi * nextRandom();
    const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    Particle p;
    p.position = transform().position();
    p.velocity = transform().rotation() * local * speed;
    // colorOf and sizeOf divide by the lifetime, so it must stay above zero.
    p.lifetime = std::max(lifetime, 1e-3f);
    p.color = color;
    p.size = startSize;
    particles_.push_back(p);
}

Color ParticleEmitter::colorOf(const Particle& particle) const {
    Color c = particle.color;
    c.a *= 1.0f - math::clamp01(particle.age / particle.lifetime);
    return c;
}

float ParticleEmitter::sizeOf(const Particle& particle) const {
    return particle.size * math::lerp(1.0f, growth, particle.age / particle.lifetime);
}

float ParticleEmitter::nextRandom() {
    // xorshift32: tiny, fast and the same on every platform.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1. The state must never be
    // zero, as xorshift would stay there; the constructor sees to that.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::update() { simulate(Engine::current().time().deltaTime()); }
// Also on destruction, in case an object goes without being disabled first.
ParticleEmitter::~ParticleEmitter() { RenderRegistry<ParticleEmitter>::remove(*this); }
void ParticleEmitter::onEnable() { RenderRegistry<ParticleEmitter>::add(*this); }
void ParticleEmitter::onDisable() { RenderRegistry<ParticleEmitter>::remove(*this); }

} // namespace engine
