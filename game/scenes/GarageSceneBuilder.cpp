#include "game/scenes/GarageSceneBuilder.h"

#include "game/core/TakeScreen.h"

void GarageSceneBuilder::build(engine::Scene& scene) {
    engine::GameObject& garage = scene.createObject("Garage");
    // Screen captures on S live here only: in the world S is the brake.
    garage.addComponent<TakeScreen>();
}
