#pragma once
// What a state plays: one pose, or a blend of motions along a float parameter, each placed at a
// threshold (a parameter between two thresholds mixes their neighbours; beyond the ends it holds
// the nearest). Blends nest, so a lean can blend inside a speed blend.
#include "engine/animation/AnimatorParameters.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Motion {
    struct PoseWeight {
        const std::string* pose;
        float weight;
    };

    static Motion single(std::string pose);
    static Motion blend(std::string parameter, std::vector<std::pair<float, Motion>> points);

    // Adds each pose's share of `weight` for these parameters.
    void weigh(const AnimatorParameters& parameters, float weight, std::vector<PoseWeight>& out) const;

    std::string pose;      // a leaf
    std::string parameter; // a blend
    std::vector<float> thresholds;
    std::vector<Motion> children;
};

} // namespace engine
