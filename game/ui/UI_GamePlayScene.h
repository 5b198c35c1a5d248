#pragma once
// The world scene's ride interface. For now it pays the air-time bonus; the HUD pop-up that shows
// the amount builds on this.
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

#include <cstdint>

class UI_GamePlayScene : public Singleton<UI_GamePlayScene> {
public:
    // The routine that shows the bonus and adds it, truncated to whole cash, to the saves.
    engine::Routine AddInAirBonus(float amount);

    std::int32_t lastInAirBonus = 0; // the last amount paid, for the HUD and for tests
};
