#pragma once
// Rides the bike with the throttle, brake and steering controls (W, S, A and D unless rebound)
// through the same entry points as the on-screen controls.
#include "engine/core/Component.h"

class KeyboardBinds : public engine::Component {
public:
    void update() override;
};
