/*
 * Copies what it needs from the candidate lights once, then gives each renderer's bounds the index
 * of a light set. Equal choices get equal indices, which is what lets renderers be batched.
 * Indices stay valid as sets are only ever appended.
 */
#include "engine/render/LightPicker.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

LightPicker::LightPicker(const std::vector<const Light*>& candidates, int maxPerDraw)
    : maxPerDraw_(static_cast<std::size_t>(std::max(maxPerDraw, 0))) {
    for (const Light* light : candidates) {
        const float brightest = std::max({light->color.r, light->color.g, light->color.b});
        // The floor on range keeps the division in pick away from zero.
        candidates_.push_back({light, light->transform().position(), std::max(light->range, 1e-3f),
                               light->intensity * brightest, light->type == Light::Type::Directional});
    }
    // Matches the empty set that sets_ starts with, so index 0 means no lights.
    setOf_[{}] = 0;
}

std::size_t LightPicker::pick(const Bounds& bounds) {
    if (maxPerDraw_ == 0) return 0;
    std::vector<std::pair<float, std::size_t>> touching; // strength at the renderer, candidate
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        float strength = c.strength;
        if (!c.everywhere) {
            // With range 10 and a squared distance of 25, d2 is 0.25 and the strength is scaled by
            // 0.75 * 0.75 = 0.5625.
            const float d2 = bounds.distanceSquared(c.position) / (c.range * c.range);
            if (d2 >= 1.0f) continue;
            strength *= (1.0f - d2) * (1.0f - d2);
        }
        touching.emplace_back(strength, i);
    }
    if (touching.empty()) return 0;
    const std::size_t keep = std::min(maxPerDraw_, touching.size());
    // Ties go to the earlier candidate, so the choice does not vary between equal lights.
    std::partial_sort(
        touching.begin(), touching.begin() + static_cast<std::ptrdiff_t>(keep), touching.end(),
        [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < keep; ++i) chosen.push_back(touching[i].second);
    // Sorting by index makes the same lights one key, whatever their order of strength.
    std::sort(chosen.begin(), chosen.end());

    auto [it, added] = setOf_.try_emplace(chosen, sets_.size());
    if (added) {
        std::vector<const Light*> set;
        for (std::size_t i : chosen) set.push_back(candidates_[i].light);
        sets_.push_back(std::move(set));
    }
    return it->second;
}

} // namespace engine
