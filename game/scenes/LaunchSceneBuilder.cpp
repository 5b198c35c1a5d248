/*
 * Fills the scene with three objects: Initializer and Initialization share one, added in that
 * order, while each service component gets an object of its own and so can persist apart from the
 * launcher.
 */
#include "game/scenes/LaunchSceneBuilder.h"

#include "game/core/Initialization.h"
#include "game/core/Initializer.h"
#include "game/services/Ads_Manager.h"
#include "game/services/AttributionScript.h"

void LaunchSceneBuilder::build(engine::Scene& scene) {
    engine::GameObject& launcher = scene.createObject("Launcher");
    launcher.addComponent<Initializer>();
    launcher.addComponent<Initialization>();
    // The services' components live from here on, across every scene load.
    scene.createObject("Ads_Manager").addComponent<Ads_Manager>();
    scene.createObject("AttributionScript").addComponent<AttributionScript>();
}
