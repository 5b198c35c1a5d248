#pragma once
// Testers' aid: with the testers' keys on (--dev), M adds 10,000 cash and 10,000 gold to the
// saves; without them the key does nothing, so a player's build has no money key.
#include "engine/core/Component.h"

class DeveloperMoney : public engine::Component {
public:
    static constexpr int kGift = 10000;

    void update() override;
};
