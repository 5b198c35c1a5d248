/*
 * Feeds mixed sound to SDL by topping up its queue once per frame. The device is a service of the
 * persistent scene, and the static calls reach it through find(). While it is open, the mixer is
 * told that a device drives it; start and stop set that flag.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {
// Two channels of float samples, interleaved: the unit that turns SDL's byte counts into frames.
constexpr std::size_t kBytesPerFrame = 2 * sizeof(float);
constexpr Uint16 kDeviceBufferFrames = 1024;
// Mixed ahead: the device's own buffer plus two frames, within a quarter of a second.
constexpr float kFramesAhead = 2.0f;
constexpr float kMaxAheadSeconds = 0.25f;

bool reportNoDevice() {
    Log::warning(std::string("Audio: no sound device (") + SDL_GetError() + "), running silent");
    return false;
}
} // namespace

AudioDevice::~AudioDevice() { release(); }

// Gives null when there is no engine, so close, isOpen and queuedFrames can be called without one.
AudioDevice* AudioDevice::find() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().scenes().persistentScene().findService<AudioDevice>();
}

bool AudioDevice::open() { return Engine::current().scenes().persistentScene().ensureService<AudioDevice>().start(); }

void AudioDevice::close() {
    if (AudioDevice* device = find()) device->stop();
}

bool AudioDevice::isOpen() {
    AudioDevice* device = find();
    return device && device->device_ != 0;
}

std::size_t AudioDevice::queuedFrames() {
    AudioDevice* device = find();
    return device && device->device_ ? SDL_GetQueuedAudioSize(device->device_) / kBytesPerFrame : 0;
}

// Calling it again while open changes nothing. A failure returns false and leaves device_ at 0,
// which the other methods read as closed.
bool AudioDevice::start() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return reportNoDevice();
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceBufferFrames;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!device_) {
        // Reported before the subsystem is shut down, while SDL's error text still describes the
        // failed open.
        reportNoDevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    bufferFrames_ = obtained.samples;
    AudioMixer::main().setDeviceDriven(true);
    SDL_PauseAudioDevice(device_, 0);
    Log::info(std::string("Audio: playing through ") + SDL_GetCurrentAudioDriver());
    return true;
}

// Unlike release, this also touches the mixer, so it needs the mixer to be alive.
void AudioDevice::stop() {
    if (!device_) return;
    release();
    AudioMixer::main().setDeviceDriven(false);
}

void AudioDevice::release() {
    // The mixer may already be gone when the engine tears down: SDL only.
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void AudioDevice::frameUpdate(float) {
    if (!device_) return;
    float dt = Engine::current().time().unscaledDeltaTime();
    // At 60 frames per second this is a thirtieth of a second of sound. At 5, two frames would be
    // 0.4 seconds, so the cap of 0.25 applies. Unscaled time is used because the device plays in
    // real time, whatever the game's time scale.
    auto ahead = static_cast<std::size_t>(std::min(kFramesAhead * dt, kMaxAheadSeconds) * AudioMixer::kSampleRate);
    std::size_t wanted = bufferFrames_ + ahead;
    std::size_t queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
    if (queued >= wanted) return;
    // Mixes only the shortfall, so the queue is brought back to the wanted length and doesn't grow
    // from frame to frame.
    std::vector<float> mixed = AudioMixer::main().mix(wanted - queued);
    SDL_QueueAudio(device_, mixed.data(), static_cast<Uint32>(mixed.size() * sizeof(float)));
}

} // namespace engine
