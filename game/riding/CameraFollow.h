#pragma once
// A top-down camera (the minimap) that stays above the object tagged "Player" and turns with it,
// so the player sees the heading up.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

class CameraFollow : public engine::Component {
public:
    engine::Handle<engine::GameObject> player;

    void start() override;
    void lateUpdate() override;
};
