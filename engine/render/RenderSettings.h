#pragma once
// A scene's look: the sky gradient, the ambient light from sky and ground, and distance fog.
// Reached as scene.service<RenderSettings>(); a scene that sets nothing gets a clear day.
#include "engine/core/Color.h"
#include "engine/core/SceneService.h"

namespace engine {

class Scene;

class RenderSettings : public SceneService {
public:
    RenderSettings() = default;
    explicit RenderSettings(Scene&) {}

    Color skyTop{0.24f, 0.47f, 0.85f, 1.0f};
    Color skyHorizon{0.70f, 0.82f, 0.93f, 1.0f};
    Color skyGround{0.42f, 0.44f, 0.46f, 1.0f}; // below the horizon
    Color ambientSky{0.42f, 0.48f, 0.58f, 1.0f};
    Color ambientGround{0.24f, 0.22f, 0.20f, 1.0f};
    bool fog = true;
    Color fogColor{0.70f, 0.82f, 0.93f, 1.0f};
    float fogStart = 80.0f;  // metres from the camera
    float fogEnd = 600.0f;   // fully fogged from here on
};

} // namespace engine
