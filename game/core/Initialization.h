#pragma once
// The launch scene's component: marks that the game has been launched and opens the garage. Also
// the game's start, whatever scene it opens on: the quality level the player stored takes effect.
#include "engine/core/Component.h"

class Initialization : public engine::Component {
public:
    void start() override;

    // Sets the quality level (and render scale) of the settings record, before the first scene's first frame. A
    // first launch has no record yet: it gets the fresh record's level, and nothing is stored.
    static void ApplyStoredQuality();
};
