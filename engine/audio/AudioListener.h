#pragma once
// The ears of the scene, on the camera: spatial sources are heard from its position, panned by
// its right-hand side. With several, the one enabled last listens; with none, every source is
// heard flat.
#include "engine/core/Component.h"

namespace engine {

class AudioMixer;

class AudioListener : public Component {
public:
    ~AudioListener() override;

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioMixer;
    void leaveMixer();

    AudioMixer* mixer_ = nullptr; // the mixer this listener is registered with, while enabled
};

} // namespace engine
