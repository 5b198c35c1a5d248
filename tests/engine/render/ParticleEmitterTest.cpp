/*
 * Checks how particles are born, move, age and look. Most of the work goes through simulate(),
 * which steps one emitter by hand; the last test goes through engine.frame() to include the time
 * scale. An Engine is created before the emitter's object in every test. Where the set of
 * particles has to stay fixed, emit() makes them at once and emitting is switched off before the
 * next step, so that the rate adds no more.
 */
#include "engine/render/ParticleEmitter.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// The seed is handed on to the component and decides its random choices, so a test can repeat a
// run exactly.
ParticleEmitter& makeEmitter(std::uint32_t seed, glm::vec3 at = glm::vec3(0.0f)) {
    GameObject& object = createObject("Dust");
    object.transform().setPosition(at);
    return object.addComponent<ParticleEmitter>(seed);
}
} // namespace

TEST(ParticleEmitter, EmitsAtItsRateAndLetsParticlesDieOfAge) {
    Engine engine;
    ParticleEmitter& emitter = makeEmitter(3);
    emitter.rate = 10.0f;
    // The lifetime falls between two steps of 0.1 s, so rounding in the summed ages cannot change
    // which particles are dead.
    emitter.lifetime = 0.55f;
    for (int i = 0; i < 5; ++i) emitter.simulate(0.1f);
    EXPECT_EQ(emitter.particles().size(), 5u);
    for (int i = 0; i < 5; ++i) emitter.simulate(0.1f);
    // A new particle starts at age 0, so after ten steps the ages run from 0 to 0.9, and 0.6, 0.7,
    // 0.8 and 0.9 are past 0.55.
    EXPECT_EQ(emitter.particles().size(), 6u) << "ten made, the oldest four gone";

    emitter.emitting = false;
    emitter.simulate(0.1f);
    // Nothing is added now, and the particle aged 0.5 reaches 0.6 and dies.
    EXPECT_EQ(emitter.particles().size(), 5u);
    emitter.emit(3);
    EXPECT_EQ(emitter.particles().size(), 8u) << "bursts come whether emitting or not";
    emitter.maxParticles = 9;
    emitter.emit(5);
    // 8 + 5 would make 13; the burst is cut short at the limit.
    EXPECT_EQ(emitter.particles().size(), 9u);
    emitter.clear();
    EXPECT_TRUE(emitter.particles().empty());
}

TEST(ParticleEmitter, SameSeedSameParticlesWhereverItStands) {
    Engine engine;
    ParticleEmitter& a = makeEmitter(42, {0, 0, 0});
    ParticleEmitter& b = makeEmitter(42, {10, 0, 0});
    ParticleEmitter& c = makeEmitter(43, {0, 0, 0});
    for (ParticleEmitter* e : {&a, &b, &c}) {
        e->rate = 30.0f;
        for (int i = 0; i < 10; ++i) e->simulate(0.05f);
    }
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
        // The random part is relative to the emitter, so equal seeds leave just the 10 m between
        // the two objects.
        EXPECT_FLOAT_EQ(b.particles()[i].position.x - a.particles()[i].position.x, 10.0f);
    }
    EXPECT_NE(a.particles()[0].velocity, c.particles()[0].velocity);
}

TEST(ParticleEmitter, ThrowsAlongForwardInItsConeAndFallsWithGravity) {
    Engine engine;
    ParticleEmitter& emitter = makeEmitter(7);
    emitter.transform().setEulerAngles({0, 90, 0}); // forward is +X
    emitter.speed = 4.0f;
    emitter.spread = 10.0f;
    emitter.gravity = 1.0f;
    emitter.emit(50);
    for (const auto& p : emitter.particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
        // Velocity along X over speed is the cosine of the angle to forward, so a particle may
        // stray up to 10 degrees from the axis, a cosine of about 0.985.
        EXPECT_GE(p.velocity.x / 4.0f, std::cos(10.0f * 3.14159265f / 180.0f) - 1e-5f);
    }
    const float before = emitter.particles()[0].velocity.y;
    emitter.emitting = false;
    emitter.simulate(0.5f);
    // gravity multiplies 9.81, so half a second at 1 takes off 4.905.
    EXPECT_NEAR(emitter.particles()[0].velocity.y, before - 9.81f * 0.5f, 1e-4f);
}

TEST(ParticleEmitter, FadesAndGrowsOverItsLife) {
    Engine engine;
    ParticleEmitter& emitter = makeEmitter(1);
    emitter.color = {1, 0.5f, 0, 0.8f};
    emitter.startSize = 2.0f;
    emitter.growth = 3.0f;
    emitter.lifetime = 2.0f;
    emitter.emit(1);
    emitter.emitting = false;
    emitter.simulate(1.0f);
    const auto& p = emitter.particles().front();
    // At half its life the particle has lost half its alpha, 0.8 to 0.4, and keeps its colour.
    // Growth is the factor reached at the end, so halfway from 1 to 3 it is 2, and the size is 2 *
    // 2 = 4.
    EXPECT_FLOAT_EQ(emitter.colorOf(p).a, 0.4f);
    EXPECT_FLOAT_EQ(emitter.colorOf(p).g, 0.5f);
    EXPECT_FLOAT_EQ(emitter.sizeOf(p), 4.0f);
}

TEST(ParticleEmitter, RunsInTheFrameUpdateWithScaledTime) {
    Engine engine;
    ParticleEmitter& emitter = makeEmitter(5);
    emitter.rate = 10.0f;
    for (int i = 0; i < 10; ++i) engine.frame(0.1f);
    EXPECT_EQ(emitter.particles().size(), 10u);
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) engine.frame(0.1f);
    EXPECT_EQ(emitter.particles().size(), 10u);
    // The newest particle was born in the last frame before time stopped and has not aged since.
    EXPECT_FLOAT_EQ(emitter.particles().back().age, 0.0f);
}
