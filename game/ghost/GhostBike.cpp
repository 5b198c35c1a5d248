/*
 * Assembles the ghost's object from a catalogue entry's body, sized to the wheels the scene's own
 * bike has, so that bike has to be in the scene before the build for its tuning to count. The body
 * gets one shared material in all three slots, and its mesh parts cast no shadow.
 */
#include "game/ghost/GhostBike.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/bike/BikeBuilder.h"
#include "game/garage/BikeCatalogue.h"
#include "game/garage/BikeSettings.h"
#include "game/riding/BikeControl.h"

namespace {

// The wheels of the bike as it is tuned, from its riding object in the scene; the default where
// the scene has none.
float wheelRadius(std::int32_t bikeIndex) {
    for (BikeSettings* settings : engine::findObjectsOfType<BikeSettings>(true))
        if (settings->bikeData && settings->bikeData->bikeIndex == bikeIndex)
            if (auto* bike = settings->getComponent<BikeControl>()) return bike->bikeWheels.setting.Radius;
    return WheelSetting{}.Radius;
}

} // namespace

engine::GameObject& GhostBike::Build(engine::Scene& scene, engine::Transform* parent, std::int32_t bikeIndex) {
    const std::vector<BikeEntry>& bikes = BikeCatalogue::bikes();
    // The sign is tested before the cast, which would turn -1 into a huge position. An index
    // outside the catalogue falls back to the first entry: with three bikes, 3 gives entry 0.
    const bool known = bikeIndex >= 0 && static_cast<std::size_t>(bikeIndex) < bikes.size();
    const BikeEntry& entry = bikes.at(known ? static_cast<std::size_t>(bikeIndex) : 0);
    auto look = std::make_shared<engine::Material>();
    look->color = kTint;
    look->emission = kGlow;
    engine::GameObject& ghost = scene.createObject("GhostBike", parent);
    BikeBuilder::buildBody(ghost, BikeModel::make(entry.style, wheelRadius(bikeIndex)), {look, look, look});
    for (auto* part : ghost.getComponentsInChildren<engine::MeshRenderer>()) part->castShadows = false;
    return ghost;
}
