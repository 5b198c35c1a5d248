/*
 * Reads a kept run back by time, for the replay, and by progress, for the gap.
 */
#include "game/ghost/GhostRun.h"

#include <algorithm>
#include <cmath>

GhostPose GhostRun::PoseAt(float seconds) const {
    if (samples.empty()) return {};
    const float steps = std::max(seconds, 0.0f) * kSamplesPerSecond;
    const std::size_t last = samples.size() - 1;
    // From here on before + 1 is a valid index. 0.125 s is 2.5 steps, halfway between samples 2
    // and 3.
    if (!(steps < static_cast<float>(last))) return samples[last]; // past the end, or not a number
    const auto before = static_cast<std::size_t>(steps);
    return GhostPose::Blend(samples[before], samples[before + 1], steps - static_cast<float>(before));
}

std::optional<float> GhostRun::TimeTo(std::int32_t progress) const {
    // With splits at 1 and 3, asking for 2 gives the time of 3.
    const auto reached =
        std::ranges::find_if(splits, [progress](const Split& split) { return split.progress >= progress; });
    if (reached == splits.end()) return std::nullopt;
    return reached->time;
}
