/*
 * Builds motion trees and flattens them into weighted pose names. Each blend splits its incoming
 * weight between at most two children, down to the leaves.
 */
#include "engine/animation/Motion.h"

#include <algorithm>

namespace engine {

Motion Motion::single(std::string pose) {
    Motion motion;
    motion.pose = std::move(pose);
    return motion;
}

Motion Motion::blend(std::string parameter, std::vector<std::pair<float, Motion>> points) {
    // weigh searches the thresholds in ascending order. Equal ones keep the order they were given
    // in.
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Motion motion;
    motion.parameter = std::move(parameter);
    for (auto& [threshold, child] : points) {
        motion.thresholds.push_back(threshold);
        motion.children.push_back(std::move(child));
    }
    return motion;
}

void Motion::weigh(const AnimatorParameters& parameters, float weight, std::vector<PoseWeight>& out) const {
    if (weight <= 0.0f) return;
    if (children.empty()) {
        // The entry points at this motion's own string, so the motion must outlive the list.
        if (!pose.empty()) out.push_back({&pose, weight});
        return;
    }
    float value = parameters.getFloat(parameter);
    auto above = std::upper_bound(thresholds.begin(), thresholds.end(), value);
    if (above == thresholds.begin() || above == thresholds.end()) {
        children[above == thresholds.begin() ? 0 : children.size() - 1].weigh(parameters, weight, out);
        return;
    }
    std::size_t high = static_cast<std::size_t>(above - thresholds.begin());
    // With thresholds 0, 5 and 10, a value of 6 gives t = 0.2: 0.8 of the weight to the middle
    // child, 0.2 to the last. The upper threshold is strictly above the value, so the divisor
    // isn't zero.
    float t = (value - thresholds[high - 1]) / (thresholds[high] - thresholds[high - 1]);
    children[high - 1].weigh(parameters, weight * (1.0f - t), out);
    children[high].weigh(parameters, weight * t, out);
}

} // namespace engine
