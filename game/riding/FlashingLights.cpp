/*
 * Runs one repeating phase from 0 to 1 that lights red in its first half and blue in its second,
 * while the siren follows the same switch.
 */
#include "game/riding/FlashingLights.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/runtime/Engine.h"

#include <cmath>

void FlashingLights::update() {
    // At 0.02 s a frame the phase grows by 0.06, so 0.98 wraps to 0.04.
    phase_ = on ? std::fmod(phase_ + engine::Engine::current().time().deltaTime() * kFlashesPerSecond, 1.0f) : 0.0f;
    bool redTurn = phase_ < 0.5f;
    if (engine::Light* light = red.get()) light->intensity = on && redTurn ? kIntensity : 0.0f;
    if (engine::Light* light = blue.get()) light->intensity = on && !redTurn ? kIntensity : 0.0f;
    if (engine::AudioSource* audio = siren.get()) {
        if (on && !audio->isPlaying()) audio->play();
        else if (!on && audio->isPlaying()) audio->stop();
    }
}
