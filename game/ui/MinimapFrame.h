#pragma once
// The minimap's frame on the ride HUD: keeps the top-down camera drawing exactly inside the
// frame's rectangle, wherever the layout puts it and whatever the screen's shape.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

class MinimapFrame : public engine::Component {
public:
    engine::Handle<engine::Camera> camera;

    void lateUpdate() override;
};
