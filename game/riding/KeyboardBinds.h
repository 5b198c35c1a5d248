#pragma once
// Rides the bike with W, A, S and D through the same entry points as the on-screen controls.
#include "engine/core/Component.h"

class KeyboardBinds : public engine::Component {
public:
    void update() override;
};
