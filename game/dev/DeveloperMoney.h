#pragma once
// Testers' aid: M adds 10,000 cash and 10,000 gold to the saves.
#include "engine/core/Component.h"

class DeveloperMoney : public engine::Component {
public:
    static constexpr int kGift = 10000;

    void update() override;
};
