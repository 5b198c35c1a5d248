#pragma once
// Turns the garage's display platform, and the bike standing on it, slowly round.
#include "engine/core/Component.h"

class Turntable : public engine::Component {
public:
    float degreesPerSecond = 12.0f;

    void update() override;
};
