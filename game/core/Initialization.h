#pragma once
// The launch scene's component: marks that the game has been launched and opens the garage.
#include "engine/core/Component.h"

class Initialization : public engine::Component {
public:
    void start() override;
};
