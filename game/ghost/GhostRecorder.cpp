/*
 * Turns poses that come at uneven times into evenly spaced samples, filling in at each call the
 * samples that have fallen due since the last.
 */
#include "game/ghost/GhostRecorder.h"

void GhostRecorder::Record(float seconds, const GhostPose& pose) {
    std::vector<GhostPose>& samples = run_.samples;
    for (;;) {
        // Counted in whole samples, so a run of whole seconds ends on a sample.
        const float due = static_cast<float>(static_cast<double>(samples.size()) / GhostRun::kSamplesPerSecond);
        if (due > seconds) break;
        // With 12000 samples kept, the next is due at 600 s; a run that gets there is marked.
        if (samples.size() == GhostRun::kMaxSamples) {
            overflowed_ = true;
            break;
        }
        // Frames at 0.04 and 0.06 s put the sample due at 0.05 s halfway between their poses. The
        // first pose, or one at an unchanged time, is taken as it is, which also avoids dividing
        // by zero.
        if (!last_ || last_->first >= seconds) samples.push_back(pose);
        else samples.push_back(GhostPose::Blend(last_->second, pose, (due - last_->first) / (seconds - last_->first)));
    }
    last_ = {seconds, pose};
}

void GhostRecorder::Split(std::int32_t progress, float seconds) { run_.splits.push_back({progress, seconds}); }

GhostRun GhostRecorder::Finish(float seconds, std::int32_t bikeIndex) const {
    GhostRun run = run_;
    run.time = seconds;
    run.bikeIndex = bikeIndex;
    return run;
}
