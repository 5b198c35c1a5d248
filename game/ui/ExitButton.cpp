/*
 * Loads the "MainGarage" scene through the engine's scene manager.
 */
#include "game/ui/ExitButton.h"

#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"

void ExitButton::ChangeLevel() { engine::Engine::current().scenes().loadScene("MainGarage"); }
