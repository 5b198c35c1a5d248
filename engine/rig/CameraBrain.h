#pragma once
// Drives the real camera on its object from the virtual cameras: after every frame's updates it
// shows the live virtual camera of highest priority, blending there over `blendTime` seconds of
// game time (eased in and out) when the live camera changes. A blend of 0 cuts.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public Component {
public:
    float blendTime = 0.5f;

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }

    // The live virtual camera among every loaded scene's active ones, or nullptr.
    static VirtualCamera* findLiveCamera();

    void lateUpdate() override;

private:
    struct Shot {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        float fieldOfView = 60.0f;
    };

    void startBlend(VirtualCamera& next, const Camera& camera);

    Handle<VirtualCamera> live_;
    Shot blendFrom_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool shown_ = false; // a camera has been shown, so the next change blends
};

} // namespace engine
