#pragma once
// Chooses the few lights that shade each renderer: those whose reach touches it, strongest there
// first. Renderers given the same choice share a light set, so they are still drawn together.
#include "engine/core/Bounds.h"

#include <map>
#include <vector>

namespace engine {

class Light;

class LightPicker {
public:
    // `candidates`: the point, spot and extra directional lights that may matter in this view.
    LightPicker(const std::vector<const Light*>& candidates, int maxPerDraw);

    // The light set of a renderer with these world bounds; set 0 is no light at all.
    std::size_t pick(const Bounds& bounds);
    const std::vector<std::vector<const Light*>>& sets() const { return sets_; }

private:
    struct Candidate {
        const Light* light;
        glm::vec3 position;
        float range;
        float strength;
        bool everywhere; // directional
    };

    std::vector<Candidate> candidates_;
    std::size_t maxPerDraw_;
    std::vector<std::vector<const Light*>> sets_{{}};
    std::map<std::vector<std::size_t>, std::size_t> setOf_;
};

} // namespace engine
