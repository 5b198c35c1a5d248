#pragma once
// Throws particles (dust, smoke, boost flames) from its object along its forward axis, in a cone.
// They live in world space, are simulated in the frame update with scaled time and a seeded
// random sequence (the same run gives the same particles), and are drawn as camera-facing quads
// that fade out over their lifetime.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class ParticleEmitter : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        Color color = Color::white();
        float size = 1.0f;
    };

    explicit ParticleEmitter(std::uint32_t seed = 1u) : random_(seed == 0 ? 1u : seed) {}

    bool emitting = true;
    float rate = 10.0f;           // particles per second while emitting
    Color color = Color::white(); // start colour of new particles
    float startSize = 0.5f;       // metres
    float growth = 1.0f;          // size at the end of life, as a multiple of the start size
    float lifetime = 1.0f;        // seconds
    float speed = 2.0f;           // metres per second along the cone
    float spread = 25.0f;         // half-angle of the cone, degrees
    float gravity = 0.0f;         // multiple of the world's 9.81 m/s^2, downwards
    int maxParticles = 500;

    // Emits `count` particles now, emitting or not (bursts).
    void emit(int count);
    void clear() { particles_.clear(); }
    // Ages, moves and emits for `dt` seconds; update() calls it with the frame time.
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    // What a particle looks like now: its colour faded by age, and its grown size.
    Color colorOf(const Particle& particle) const;
    float sizeOf(const Particle& particle) const;

    void update() override;
    ~ParticleEmitter() override;
    void onEnable() override;
    void onDisable() override;

private:
    float nextRandom(); // 0..1
    void spawn();

    std::vector<Particle> particles_;
    float pending_ = 0.0f;
    std::uint32_t random_;
};

} // namespace engine
