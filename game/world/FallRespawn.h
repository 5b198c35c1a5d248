#pragma once
// The net under the world: once the ridden bike has sunk below `respawnBelow` (it rode off the
// land into the sea, off a quay, or through a gap), the scene's GameManager puts it back at rest at
// the nearest spawn point.
#include "engine/core/Component.h"

class FallRespawn : public engine::Component {
public:
    float respawnBelow = 0.0f; // metres; the scene builder sets it under its lowest ground

    void fixedUpdate() override;
};
