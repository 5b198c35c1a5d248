/*
 * Sums the registered sources into one interleaved stereo buffer. mix() has each sounding source
 * add itself at the ear gains from placement(), then scales the sum by the gliding master gain and
 * bends the peaks in soften(). Without a device, frameUpdate() takes the same path with no buffer,
 * so playheads and gains still move. Sources and listeners are held as plain pointers that they
 * withdraw themselves; the destructor clears their back pointers in case the mixer goes first.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// How far a source fully to one side moves into that ear; the other still hears some of it.
constexpr float kPanDepth = 0.7f;
// Below the knee the limiter leaves the signal alone; above it, it bends smoothly toward 1.
constexpr float kKnee = 0.75f;

float soften(float x) {
    float size = std::abs(x);
    if (size <= kKnee) return x;
    return std::copysign(kKnee + (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee)), x);
}

// Relies on AudioSource keeping near at 0.01 or more and far no smaller than near: clamp needs
// that order and the division a nonzero d. With near 1 and far 500, a distance of 4 gives 0.25 for
// Inverse and about 0.994 for Linear.
float attenuation(const AudioSource& source, float distance) {
    float near = source.minDistance();
    float far = source.maxDistance();
    float d = std::clamp(distance, near, far);
    if (source.rolloff() == AudioRolloff::Inverse) return near / d;
    return far > near ? 1.0f - (d - near) / (far - near) : 1.0f;
}

template <class T> void removeFrom(std::vector<T*>& list, T& item) { std::erase(list, &item); }
// Removing first keeps an item in the list once and moves a repeated one to the back, where
// listener() looks.
template <class T> void addTo(std::vector<T*>& list, T& item) {
    removeFrom(list, item);
    list.push_back(&item);
}
} // namespace

AudioMixer::~AudioMixer() {
    // Whatever outlives the mixer must not call back into it.
    for (AudioSource* source : sources_) source->mixer_ = nullptr;
    for (AudioListener* ears : listeners_) ears->mixer_ = nullptr;
}

AudioMixer& AudioMixer::main() { return Engine::current().scenes().persistentScene().ensureService<AudioMixer>(); }

float AudioMixer::decibelsToGain(float decibels) {
    if (decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

bool AudioMixer::setFloat(std::string_view name, float value) {
    auto found = parameters_.find(name);
    if (found == parameters_.end()) return false;
    found->second = value;
    return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view name) const {
    auto found = parameters_.find(name);
    if (found == parameters_.end()) return std::nullopt;
    return found->second;
}

std::vector<float> AudioMixer::mix(std::size_t frames) {
    std::vector<float> out(frames * 2, 0.0f);
    renderSources(out.data(), frames);
    // The dereference holds because "volume" is in the map from the start and setFloat() never
    // adds or removes a name.
    const float target = decibelsToGain(*getFloat("volume"));
    for (std::size_t i = 0; i < frames; ++i) {
        masterGain_ = math::moveTowards(masterGain_, target, AudioVoice::kGlidePerFrame);
        out[2 * i] = soften(out[2 * i] * masterGain_);
        out[2 * i + 1] = soften(out[2 * i + 1] * masterGain_);
    }
    return out;
}

void AudioMixer::frameUpdate(float) {
    if (deviceDriven_) return;
    // Real time: the music plays on while the game is paused.
    dueFrames_ += static_cast<double>(Engine::current().time().unscaledDeltaTime()) * kSampleRate;
    // The fraction of a frame carries over to the next update. At 144 updates a second 306.25
    // frames fall due each time; dropping the quarters would make clips run slow.
    auto frames = static_cast<std::size_t>(dueFrames_);
    dueFrames_ -= static_cast<double>(frames);
    renderSources(nullptr, frames); // nobody hears it: no samples
    const float target = decibelsToGain(*getFloat("volume"));
    masterGain_ = math::moveTowards(masterGain_, target, AudioVoice::kGlidePerFrame * static_cast<float>(frames));
}

void AudioMixer::renderSources(float* out, std::size_t frames) {
    for (AudioSource* source : sources_)
        if (source->sounding()) source->render(out, frames, kSampleRate, placement(*source));
}

void AudioMixer::addSource(AudioSource& source) { addTo(sources_, source); }
void AudioMixer::removeSource(AudioSource& source) { removeFrom(sources_, source); }
void AudioMixer::addListener(AudioListener& ears) { addTo(listeners_, ears); }
void AudioMixer::removeListener(AudioListener& ears) { removeFrom(listeners_, ears); }

StereoGain AudioMixer::placement(const AudioSource& source) const {
    const AudioListener* ears = listener();
    const float blend = source.spatialBlend();
    if (!ears || blend <= 0.0f) return {};
    const glm::vec3 offset = source.transform().position() - ears->transform().position();
    const float distance = glm::length(offset);
    const float level = math::lerp(1.0f, attenuation(source, distance), blend);
    // At the listener's own position there is no direction to divide out, so the sound stays
    // centred.
    const float side = distance > 1e-4f ? glm::dot(offset / distance, ears->transform().right()) : 0.0f;
    const float pan = side * blend * kPanDepth;
    // Panning only lowers the far ear and never raises the near one: fully right at blend 1, pan
    // is 0.7, so left gets 0.3 of the level and right all of it.
    return {level * (1.0f - std::max(pan, 0.0f)), level * (1.0f + std::min(pan, 0.0f))};
}

} // namespace engine
