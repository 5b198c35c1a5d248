#pragma once
// Surface-effect template and the boost flames of a motorcycle.
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace engine {
class ParticleEmitter;
}

struct BikeParticles {
    engine::Template brakeParticlePrefab; // without a recipe, no surface effects at all
    engine::Handle<engine::ParticleEmitter> shiftParticle1;
    engine::Handle<engine::ParticleEmitter> shiftParticle2;
};
