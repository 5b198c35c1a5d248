#pragma once
// Records a run as it is ridden: the bike's pose, seen once a frame at whatever frame rate, is
// turned into samples at the run's steady rate (the moments between two frames interpolated), and
// the steps of the course are noted as they are reached. A run longer than a ghost may be is
// marked as such and its samples stop growing.
#include "game/ghost/GhostRun.h"

#include <optional>

class GhostRecorder {
public:
    // The pose `seconds` after the start signal; times do not go back.
    void Record(float seconds, const GhostPose& pose);
    void Split(std::int32_t progress, float seconds);
    // The run went on past the longest a ghost keeps: it cannot be replayed whole.
    bool Overflowed() const { return overflowed_; }
    // The run recorded so far, won in `seconds` on bike `bikeIndex`.
    GhostRun Finish(float seconds, std::int32_t bikeIndex) const;

private:
    GhostRun run_;
    std::optional<std::pair<float, GhostPose>> last_;
    bool overflowed_ = false;
};
