#pragma once
// A scene's look: the sky gradient, the ambient light from sky and ground, and distance fog.
// A scene's builder installs it (scene.addService<RenderSettings>()) to change the look; a scene
// without one is drawn as a clear day, the defaults below.
#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneService.h"

namespace engine {

class RenderSettings : public SceneService {
public:
    RenderSettings() = default;
    explicit RenderSettings(Scene&) {}

    // The look `scene` was given, or a clear day.
    static const RenderSettings& of(const Scene& scene) {
        static const RenderSettings clearDay;
        const auto* look = scene.findService<RenderSettings>();
        return look ? *look : clearDay;
    }

    Color skyTop{0.24f, 0.47f, 0.85f, 1.0f};
    Color skyHorizon{0.70f, 0.82f, 0.93f, 1.0f};
    Color skyGround{0.42f, 0.44f, 0.46f, 1.0f}; // below the horizon
    Color ambientSky{0.42f, 0.48f, 0.58f, 1.0f};
    Color ambientGround{0.24f, 0.22f, 0.20f, 1.0f};
    bool fog = true;
    Color fogColor{0.70f, 0.82f, 0.93f, 1.0f};
    float fogStart = 80.0f; // metres from the camera
    float fogEnd = 600.0f;  // fully fogged from here on
};

} // namespace engine
