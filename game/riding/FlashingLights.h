#pragma once
// Red and blue lights that take turns, with a siren, on the bikes that carry them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
class Light;
} // namespace engine

class FlashingLights : public engine::Component {
public:
    static constexpr float kFlashesPerSecond = 3.0f;
    static constexpr float kIntensity = 6.0f;

    bool on = false;
    engine::Handle<engine::Light> red;
    engine::Handle<engine::Light> blue;
    engine::Handle<engine::AudioSource> siren;

    void update() override;

private:
    float phase_ = 0.0f;
};
