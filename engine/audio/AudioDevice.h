#pragma once
// The sound card, through SDL: float stereo at the mixer's rate. Every frame it tops the device's
// queue up with freshly mixed sound, two frames ahead of the device's own buffer, so SDL's audio
// thread only drains a queue and never touches a scene object. Works on SDL's "disk" and "dummy"
// drivers too (SDL_AUDIODRIVER). Without a device the game runs on silently.
#include "engine/core/SceneService.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class AudioDevice : public SceneService {
public:
    explicit AudioDevice(Scene&) {}
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // For the running engine. open() logs one line and returns false when no device can be had.
    static bool open();
    static void close();
    static bool isOpen();
    static std::size_t queuedFrames(); // mixed and not yet played

    void frameUpdate(float dt) override;

private:
    static AudioDevice* find();
    bool start();
    void stop();
    void release();

    std::uint32_t device_ = 0;
    std::size_t bufferFrames_ = 0;
};

} // namespace engine
