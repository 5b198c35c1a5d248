#pragma once
// A run kept to be raced: the pose of the bike's body at a steady rate from the start signal on,
// the moments it reached each step of its course (a gate, a points total), its time and its bike.
#include "game/ghost/GhostPose.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct GhostRun {
    static constexpr int kSamplesPerSecond = 20;
    static constexpr float kSampleInterval = 1.0f / kSamplesPerSecond;
    static constexpr std::size_t kMaxSamples = 12000; // ten minutes: far beyond any course's clock

    // The run had reached `progress` (gates passed, points collected) `time` seconds after the start.
    struct Split {
        std::int32_t progress = 0;
        float time = 0.0f;
    };

    std::vector<GhostPose> samples; // sample i stands at i * kSampleInterval
    std::vector<Split> splits;      // in the order they were reached
    float time = 0.0f;              // from the start signal to the win
    std::int32_t bikeIndex = 0;     // the catalogue bike it was ridden on

    // The pose at `seconds` after the start, between the samples around it; held at either end.
    GhostPose PoseAt(float seconds) const;
    // When the run first stood at `progress` or beyond; nothing when it never did.
    std::optional<float> TimeTo(std::int32_t progress) const;
};
