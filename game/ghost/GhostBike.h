#pragma once
// The ghost as the rider sees it: the body of the bike its run was ridden on, see-through and
// tinted, with no physics, no rider and nothing that drives it. The object stands where the
// bike's visible body stood, so a replayed pose places it whole.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

#include <cstdint>

class GhostBike {
public:
    static constexpr engine::Color kTint{0.55f, 0.85f, 1.0f, 0.45f};
    static constexpr engine::Color kGlow{0.08f, 0.16f, 0.22f, 1.0f}; // seen in the shade of a street too

    static engine::GameObject& Build(engine::Scene& scene, engine::Transform* parent, std::int32_t bikeIndex);
};
