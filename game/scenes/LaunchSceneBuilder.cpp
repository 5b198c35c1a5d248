#include "game/scenes/LaunchSceneBuilder.h"

#include "game/core/Initialization.h"
#include "game/core/Initializer.h"

void LaunchSceneBuilder::build(engine::Scene& scene) {
    engine::GameObject& launcher = scene.createObject("Launcher");
    launcher.addComponent<Initializer>();
    launcher.addComponent<Initialization>();
}
