#pragma once
// Our mixer: sums the playing sources of the loaded scenes into stereo, placing the spatial ones
// around the listener, then applies the master level and a soft limiter so stacked layers never
// clip. Exposed parameter: "volume", the master level in decibels (0 full, -80 and below silent).
// One per engine, kept in the scene that survives loads: AudioMixer::main().
#include "engine/audio/AudioVoice.h"
#include "engine/core/SceneService.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

class AudioMixer : public SceneService {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    explicit AudioMixer(Scene&) {}
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static AudioMixer& main(); // the running engine's
    static float decibelsToGain(float decibels);

    // The value is kept as given; false for a parameter the mixer does not expose.
    bool setFloat(std::string_view name, float value);
    std::optional<float> getFloat(std::string_view name) const;

    // The next `frames` stereo frames, left and right interleaved; moves every source on.
    std::vector<float> mix(std::size_t frames);
    // While a device pulls the mix it sets the pace. Otherwise each frame mixes its own length of
    // real time without making its samples, so clips play out and end just as they would be heard.
    void setDeviceDriven(bool driven) { deviceDriven_ = driven; }
    void frameUpdate(float dt) override;

    // Kept by the components themselves as they are enabled and disabled.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

private:
    void renderSources(float* out, std::size_t frames);
    StereoGain placement(const AudioSource& source) const;

    std::map<std::string, float, std::less<>> parameters_{{"volume", 0.0f}};
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    float masterGain_ = 1.0f; // glides toward the gain of "volume"
    double dueFrames_ = 0.0;
    bool deviceDriven_ = false;
};

} // namespace engine
