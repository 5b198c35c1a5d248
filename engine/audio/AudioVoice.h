#pragma once
// One sound being played from a clip: a playhead that the mixer moves at any rate, reading
// between samples, wrapping at the end of a loop, and gliding to each new gain instead of
// jumping to it (a jump clicks).
#include "engine/audio/AudioClip.h"

namespace engine {

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

class AudioVoice {
public:
    // The fastest a gain moves: from silent to full in about 5 ms.
    static constexpr float kGlidePerFrame = 1.0f / 220.0f;

    AudioVoice() = default;
    explicit AudioVoice(AudioClipPtr clip, float volumeScale = 1.0f);

    const AudioClipPtr& clip() const { return clip_; }
    float volumeScale() const { return volumeScale_; }
    double position() const { return position_; } // in clip frames
    void setPosition(double frames) { position_ = frames; }
    // A voice that does not loop is done once its playhead passes the end of the clip.
    bool finished() const { return finished_; }

    // Adds `frames` stereo frames to `out` at `gain` times this voice's own scale, moving `step`
    // clip frames per output frame. With no `out` nobody listens: only the playhead and the
    // gain move on, at the cost of one step.
    void render(float* out, std::size_t frames, double step, bool loop, StereoGain gain);

private:
    void skip(std::size_t frames, double step, bool loop, StereoGain gain, double length);

    AudioClipPtr clip_;
    float volumeScale_ = 1.0f;
    double position_ = 0.0;
    bool finished_ = false;
    StereoGain gain_;
    bool gainSet_ = false;
};

} // namespace engine
