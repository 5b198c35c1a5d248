/*
 * Builds the table of scenes, wrapping each scene's builder in a function that applies the saved
 * control bindings to the engine's input before the builder makes its objects.
 */
#include "game/scenes/SceneBuildList.h"

#include "engine/runtime/Engine.h"
#include "game/save/SaveSystem.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "game/scenes/LaunchSceneBuilder.h"
#include "game/scenes/TestTrackBuilder.h"
#include "game/scenes/WorldSceneBuilder.h"

namespace {

// Every scene starts with the controls the player bound, wherever the run began.
std::function<void(engine::Scene&)> withBindings(void (*build)(engine::Scene&)) {
    // The saves are read when a scene is built, not when the list is created. The lambda keeps its
    // own copy of the function pointer, so it can outlive this call.
    return [build](engine::Scene& scene) {
        SaveSystem::CreateOrGetControlSaves().bindings.applyTo(engine::Engine::current().input());
        build(scene);
    };
}

} // namespace

std::vector<engine::SceneDefinition> SceneBuildList::create() {
    return {
        {"Launch", withBindings(&LaunchSceneBuilder::build)},
        {"MainGarage", withBindings(&GarageSceneBuilder::build)},
        {"Freeroam", withBindings(&WorldSceneBuilder::build)},
        {"TestTrack", withBindings(&TestTrackBuilder::build)},
    };
}
