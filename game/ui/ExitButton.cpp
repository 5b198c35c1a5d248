#include "game/ui/ExitButton.h"

#include "engine/core/Engine.h"

void ExitButton::ChangeLevel() { engine::Engine::current().scenes().loadScene("MainGarage"); }
