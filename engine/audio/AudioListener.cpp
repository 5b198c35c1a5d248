/*
 * Puts the listener on the main mixer's list when enabled and takes it off when disabled or
 * destroyed, whichever comes first.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioListener::~AudioListener() { leaveMixer(); }

void AudioListener::onEnable() {
    mixer_ = &AudioMixer::main();
    mixer_->addListener(*this);
}

void AudioListener::onDisable() { leaveMixer(); }

void AudioListener::leaveMixer() {
    if (mixer_) mixer_->removeListener(*this);
    mixer_ = nullptr;
}

} // namespace engine
