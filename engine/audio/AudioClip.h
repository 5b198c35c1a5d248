#pragma once
// A sound to play: mono float samples at a sample rate, with a name. Clips never change once made,
// so sources, voices and the clip library share them by pointer.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frames() const { return samples_.size(); }
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
