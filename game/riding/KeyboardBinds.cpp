/*
 * Turns key presses and releases into calls on the bike camera. Only the changes are sent, so a
 * value set on a press must last until the release resets it, and other sources can write the same
 * inputs in between.
 */
#include "game/riding/KeyboardBinds.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManager.h"
#include "game/input/ControlAction.h"
#include "game/riding/BikeCamera.h"

void KeyboardBinds::update() {
    const engine::Input& input = engine::Engine::current().input();
    const std::string_view throttle = InfoOf(ControlAction::throttle).button;
    const std::string_view brake = InfoOf(ControlAction::brake).button;
    const std::string_view left = InfoOf(ControlAction::steerLeft).button;
    const std::string_view right = InfoOf(ControlAction::steerRight).button;
    // Without a bike camera, presses and releases in that frame are dropped, not kept for later.
    if (BikeCamera* camera = GameManager::Instance().bikeCamera.get()) {
        if (input.getButtonDown(throttle)) camera->BikeAccelForward(1.0f);
        if (input.getButtonUp(throttle)) camera->BikeAccelForward(0.0f);
        // Negative because the brake input runs from -1 to 0.
        if (input.getButtonDown(brake)) camera->BikeAccelBack(-1.0f);
        if (input.getButtonUp(brake)) camera->BikeAccelBack(0.0f);
        // The control pressed last steers; letting go of one hands the bar to the other while it is held.
        if (input.getButtonDown(left)) camera->BikeSteer(-1.0f);
        if (input.getButtonUp(left)) camera->BikeSteer(input.getButton(right) ? 1.0f : 0.0f);
        // Checked after left, so if both are pressed in one frame, right steers.
        if (input.getButtonDown(right)) camera->BikeSteer(1.0f);
        if (input.getButtonUp(right)) camera->BikeSteer(input.getButton(left) ? -1.0f : 0.0f);
    }
}
