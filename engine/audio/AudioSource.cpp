/*
 * Holds the playback state of one source and lends its voices to the mixer. Enabling registers it
 * and may start the clip; the mixer then calls render(), which moves the main voice and the
 * one-shots on and drops those that have ended. Disabling stops everything before leaving the
 * mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kMinPitch = 0.01f;
constexpr float kMinDistance = 0.01f;
// Enough overlap for any burst of hits; the oldest goes first beyond it.
constexpr std::size_t kMaxOneShots = 16;
} // namespace

AudioSource::~AudioSource() { leaveMixer(); }

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    stopClip();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::setPitch(float pitch) { pitch_ = std::max(pitch, kMinPitch); }
void AudioSource::setSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }
// The minimum pushes the maximum up, while setMaxDistance() yields to the minimum, so the pair
// stays in order: a minimum of 600 against a maximum of 500 makes both 600.
void AudioSource::setMinDistance(float distance) {
    minDistance_ = std::max(distance, kMinDistance);
    maxDistance_ = std::max(maxDistance_, minDistance_);
}
void AudioSource::setMaxDistance(float distance) { maxDistance_ = std::max(distance, minDistance_); }

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    // A fresh voice puts the playhead back at 0 and takes its first gain without gliding, so
    // calling this on a playing or paused clip restarts it.
    main_ = AudioVoice(clip_);
    playing_ = true;
    paused_ = false;
}

void AudioSource::stop() {
    stopClip();
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::stopClip() {
    main_ = AudioVoice();
    playing_ = false;
}

// Takes hold only while the main clip plays; one-shots alone cannot be paused. Once paused,
// render() returns early, so the one-shots freeze too.
void AudioSource::pause() { paused_ = playing_; }
void AudioSource::unPause() { paused_ = false; }

float AudioSource::time() const {
    if (!playing_ || !clip_) return 0.0f;
    return static_cast<float>(main_.position() / static_cast<double>(clip_->sampleRate()));
}

void AudioSource::setTime(float seconds) {
    if (!playing_ || !clip_) return;
    double frames = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->length())) *
                    static_cast<double>(clip_->sampleRate());
    main_.setPosition(frames);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    oneShots_.emplace_back(std::move(clip), std::max(volumeScale, 0.0f));
}

void AudioSource::render(float* out, std::size_t frames, int outputRate, StereoGain placement) {
    if (paused_) return;
    const StereoGain gain{placement.left * volume_, placement.right * volume_};
    auto step = [&](const AudioVoice& voice) {
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output steps 0.5 at pitch 1
        // and 1.0 at pitch 2.
        return static_cast<double>(pitch_) * voice.clip()->sampleRate() / static_cast<double>(outputRate);
    };
    if (playing_) {
        main_.render(out, frames, step(main_), loop_, gain);
        if (main_.finished()) stopClip();
    }
    for (AudioVoice& shot : oneShots_) shot.render(out, frames, step(shot), false, gain);
    std::erase_if(oneShots_, [](const AudioVoice& shot) { return shot.finished(); });
}

void AudioSource::onEnable() {
    mixer_ = &AudioMixer::main();
    mixer_->addSource(*this);
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
    leaveMixer();
}

void AudioSource::leaveMixer() {
    if (mixer_) mixer_->removeSource(*this);
    mixer_ = nullptr;
}

} // namespace engine
