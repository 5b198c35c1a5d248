#include "game/scenes/WorldSceneBuilder.h"

void WorldSceneBuilder::build(engine::Scene& scene) { scene.createObject("World"); }
