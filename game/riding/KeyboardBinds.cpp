#include "game/riding/KeyboardBinds.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManager.h"
#include "game/riding/BikeCamera.h"

void KeyboardBinds::update() {
    const engine::Input& input = engine::Engine::current().input();
    if (BikeCamera* camera = GameManager::Instance().bikeCamera.get()) {
        if (input.getKeyDown("W")) camera->BikeAccelForward(1.0f);
        if (input.getKeyUp("W")) camera->BikeAccelForward(0.0f);
        if (input.getKeyDown("S")) camera->BikeAccelBack(-1.0f);
        if (input.getKeyUp("S")) camera->BikeAccelBack(0.0f);
        // The key pressed last steers; letting go of one hands the bar to the other while it is held.
        if (input.getKeyDown("A")) camera->BikeSteer(-1.0f);
        if (input.getKeyUp("A")) camera->BikeSteer(input.getKey("D") ? 1.0f : 0.0f);
        if (input.getKeyDown("D")) camera->BikeSteer(1.0f);
        if (input.getKeyUp("D")) camera->BikeSteer(input.getKey("A") ? -1.0f : 0.0f);
    }
}
