#include "game/scenes/SceneBuildList.h"

#include "game/scenes/GarageSceneBuilder.h"
#include "game/scenes/LaunchSceneBuilder.h"
#include "game/scenes/TestTrackBuilder.h"
#include "game/scenes/WorldSceneBuilder.h"

std::vector<engine::SceneDefinition> SceneBuildList::create() {
    return {
        {"Launch", &LaunchSceneBuilder::build},
        {"MainGarage", &GarageSceneBuilder::build},
        {"Freeroam", &WorldSceneBuilder::build},
        {"TestTrack", &TestTrackBuilder::build},
    };
}
