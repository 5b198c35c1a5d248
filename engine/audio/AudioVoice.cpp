/*
 * Reads a clip at a fractional playhead and adds the same interpolated value to both ears, each at
 * its own gain. render() first settles the cases without sound and the starting gain, then walks
 * frame by frame, or has skip() make the whole move at once when there is no buffer.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/core/MathUtil.h"

#include <cmath>

namespace engine {

AudioVoice::AudioVoice(AudioClipPtr clip, float volumeScale) : clip_(std::move(clip)), volumeScale_(volumeScale) {}

void AudioVoice::render(float* out, std::size_t frames, double step, bool loop, StereoGain gain) {
    if (finished_ || !clip_) return;
    const std::vector<float>& samples = clip_->samples();
    const auto length = static_cast<double>(samples.size());
    if (samples.empty()) {
        // An empty clip ends at once unless it loops, when it stays alive and silent. Leaving here
        // also keeps a zero length out of fmod.
        finished_ = !loop;
        return;
    }
    gain.left *= volumeScale_;
    gain.right *= volumeScale_;
    if (!gainSet_) gain_ = gain; // a new sound starts at its level
    gainSet_ = true;
    if (!out) return skip(frames, step, loop, gain, length);
    for (std::size_t i = 0; i < frames; ++i) {
        if (position_ >= length) {
            if (!loop) {
                finished_ = true;
                return;
            }
            // Keeps the overshoot so the loop holds its pitch: with length 100, position 100.5
            // becomes 0.5.
            position_ = std::fmod(position_, length);
        }
        auto index = static_cast<std::size_t>(position_);
        float frac = static_cast<float>(position_ - static_cast<double>(index));
        // The last sample blends into the first when looping, otherwise into silence.
        float next = index + 1 < samples.size() ? samples[index + 1] : (loop ? samples[0] : 0.0f);
        float value = samples[index] + (next - samples[index]) * frac;
        gain_.left = math::moveTowards(gain_.left, gain.left, kGlidePerFrame);
        gain_.right = math::moveTowards(gain_.right, gain.right, kGlidePerFrame);
        out[2 * i] += value * gain_.left;
        out[2 * i + 1] += value * gain_.right;
        position_ += step;
    }
}

void AudioVoice::skip(std::size_t frames, double step, bool loop, StereoGain gain, double length) {
    const float glide = kGlidePerFrame * static_cast<float>(frames);
    gain_.left = math::moveTowards(gain_.left, gain.left, glide);
    gain_.right = math::moveTowards(gain_.right, gain.right, glide);
    position_ += step * static_cast<double>(frames);
    if (position_ < length) return;
    if (loop) position_ = std::fmod(position_, length);
    else finished_ = true;
}

} // namespace engine
