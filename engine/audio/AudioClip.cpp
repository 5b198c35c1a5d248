/*
 * Raises a sample rate below 1 to 1, so length() never divides by zero.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(sampleRate, 1)) {}

} // namespace engine
