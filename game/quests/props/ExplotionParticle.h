#pragma once
// Cleans up a blast's effect: its object goes `delay` seconds after it appears.
#include "engine/core/Component.h"

class ExplotionParticle : public engine::Component {
public:
    float delay = 5.0f; // seconds

    void start() override;
};
