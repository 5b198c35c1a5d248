#pragma once
// A component that plays clips from its object's position: one main clip (play, pause, stop,
// loop) plus any number of overlapping one-shots. Its state is kept whether or not a sound
// device is open, so headless runs read it the same way; the mixer moves it on. A source whose
// object is inactive (or that is disabled) is stopped and plays nothing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {

class AudioMixer;

// How a spatial source fades between its minimum and maximum distance.
enum class AudioRolloff {
    Inverse, // minDistance / distance, held from the maximum distance on
    Linear,  // full at the minimum distance down to silence at the maximum
};

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the one playing (the one-shots play on).
    void setClip(AudioClipPtr clip);

    float volume() const { return volume_; }
    void setVolume(float volume); // 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch); // playback rate, 1 as recorded; kept above 0
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; } // plays on every enable
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend); // 0 flat (2D) .. 1 placed in the world (3D)
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setMinDistance(float distance);
    void setMaxDistance(float distance);
    AudioRolloff rolloff() const { return rolloff_; }
    void setRolloff(AudioRolloff rolloff) { rolloff_ = rolloff; }

    // Starts the clip from its beginning; does nothing on an inactive or disabled source.
    void play();
    void stop(); // the clip and the one-shots; time goes back to 0
    void pause();
    void unPause();
    bool isPlaying() const { return playing_ && !paused_; } // the main clip, not the one-shots
    float time() const;                                     // seconds into the main clip
    void setTime(float seconds);                            // seeks the playing (or paused) clip
    // Plays `clip` over whatever is playing, at this source's volume times `volumeScale`.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioMixer;
    bool sounding() const { return !paused_ && (playing_ || !oneShots_.empty()); }
    // Adds this source's sound to `out` (stereo frames at `outputRate`) and moves it on.
    // `placement` is the gain of each ear from where the source stands. No `out`: it only moves on.
    void render(float* out, std::size_t frames, int outputRate, StereoGain placement);
    void stopClip();
    void leaveMixer();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloff rolloff_ = AudioRolloff::Inverse;

    AudioVoice main_;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<AudioVoice> oneShots_;
    AudioMixer* mixer_ = nullptr; // the mixer this source is registered with, while enabled
};

} // namespace engine
