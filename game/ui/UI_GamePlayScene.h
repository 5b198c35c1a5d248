#pragma once
// The world scene's ride interface: sets up the on-screen controls for the chosen control method,
// forwards them to the bike camera, and pays the air-time bonus.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

#include <cstdint>

class UI_GamePlayScene : public Singleton<UI_GamePlayScene> {
public:
    engine::Handle<engine::GameObject> controlPanel; // the on-screen controls
    engine::Handle<engine::GameObject> steerButtons; // their steering, which tilt steering replaces
    bool _canControlBike = true;                     // the controls are ignored while false

    // Before the first frame: with tilt steering chosen, the steering buttons go.
    void start() override;

    // The on-screen controls, passed on to the bike camera unless the bike may not be ridden now.
    void AddForceUp(float force);
    void AddForceDown(float force);
    void AddForceSteer(float force);
    void AddBrakeForce(bool handbreak);

    // The routine that shows the bonus and adds it, truncated to whole cash, to the saves.
    engine::Routine AddInAirBonus(float amount);

    std::int32_t lastInAirBonus = 0; // the last amount paid, for the HUD and for tests
};
