#include "game/scenes/WorldSceneBuilder.h"

#include "engine/core/SeededRandom.h"
#include "engine/runtime/Engine.h"

#include "engine/physics/BoxCollider.h"
#include "engine/traffic/TrafficController.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/map/MapBuilder.h"
#include "game/quests/QuestsManager.h"
#include "game/quests/props/PickupsAndHazardsBuilder.h"
#include "game/services/FreeCoinSpotsBuilder.h"
#include "game/world/AirportBuilder.h"
#include "game/world/CityBuilder.h"
#include "game/world/ComponentLoaderChecker.h"
#include "game/world/ComponentsLoader.h"
#include "game/world/FallRespawn.h"
#include "game/world/OffroadBuilder.h"
#include "game/world/Placement.h"
#include "game/world/PortBuilder.h"
#include "game/world/PropModels.h"
#include "game/world/RoadBuilder.h"
#include "game/world/WorldLayout.h"

namespace {

using Type = WorldLayout::Type;

constexpr float kCountrysideTop = -0.3f;
constexpr float kCountrysideDepth = 1.0f;
constexpr float kGateSpacing = 20.0f;
const engine::Color kGrass{0.42f, 0.56f, 0.3f, 1};
const engine::Color kSeaColor{0.12f, 0.36f, 0.46f, 1};
const engine::Color kDeepWater{0.03f, 0.1f, 0.16f, 1};
const engine::Color kShoreRock{0.45f, 0.41f, 0.36f, 1};
constexpr float kShoreBelowSea = 1.5f;    // metres the land's rocky edge goes on under the water
constexpr float kDeepBelowRespawn = 8.0f; // metres under the respawn height that the deep shows

void addChecker(engine::Scene& scene, engine::Transform& parent, const std::string& name, const glm::vec3& center,
                float yaw, const glm::vec3& size, Type type, bool state) {
    engine::GameObject& gate = scene.createObject(name, &parent);
    gate.transform().setPositionAndRotation(center, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    auto& volume = gate.addComponent<engine::BoxCollider>();
    volume.setSize(size);
    volume.setIsTrigger(true);
    auto& checker = gate.addComponent<ComponentLoaderChecker>();
    checker.type = type;
    checker.state = state;
}

// Four gates across the road, 20 m apart. Met from either end they read: the far region off, the
// near region on, the far region on, the near region off. The last two do the work: by the time
// the bike leaves the gates the region ahead is on and the one behind is off. The first two only
// matter to a bike that turned back inside the gates, or started between them: whatever it
// crossed before, riding out either end leaves exactly the region at that end on.
void addGates(engine::Scene& scene, engine::Transform& parent, const WorldLayout::Road& road) {
    const struct {
        Type type;
        bool state;
    } order[] = {{road.to, false}, {road.from, true}, {road.to, true}, {road.from, false}};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 direction;
        const glm::vec3 at = road.pointAt(road.gates + (static_cast<float>(i) - 1.5f) * kGateSpacing, &direction);
        addChecker(scene, parent, road.name + " gate " + std::to_string(i), at + glm::vec3(0.0f, 4.0f, 0.0f),
                   placement::yawOf(direction), {road.width + 40.0f, 12.0f, 2.0f}, order[i].type, order[i].state);
    }
}

// A bike that appears inside a region without riding a road there (a respawn, a tester's spawn)
// finds it switched on, and the city, which the world starts with, off.
void addZones(engine::Scene& scene, engine::Transform& parent, const WorldLayout::Region& region) {
    const glm::vec3 size(region.size.x, 120.0f, region.size.y);
    const glm::vec3 center = region.center + glm::vec3(0.0f, 40.0f, 0.0f);
    const std::string name = "RegionZone " + WorldLayout::nameOf(region.type);
    addChecker(scene, parent, name, center, 0.0f, size, region.type, true);
    if (region.type != Type::CITY) addChecker(scene, parent, name + " city off", center, 0.0f, size, Type::CITY, false);
}

SceneryBatch buildRegion(const WorldLayout::Region& region, float seaLevel) {
    const engine::ContentReader content = region.content();
    SceneryBatch batch;
    switch (region.type) {
    case Type::CITY: CityBuilder::build(content, region.size, batch); break;
    case Type::OFFROAD: OffroadBuilder::build(content, region.size, batch); break;
    case Type::AIRPORT: AirportBuilder::build(content, region.size, batch); break;
    case Type::PORT: PortBuilder::build(content, region.size, seaLevel, batch); break;
    }
    RoadBuilder::ramps(content["ramps"], batch);
    return batch;
}

// The grass between the regions, the roads over it, and trees along the roads.
SceneryBatch buildLand(const WorldLayout& layout) {
    SceneryBatch batch(400.0f);
    for (const WorldLayout::Area& area : layout.countryside) {
        const glm::vec2 c = 0.5f * (area.min + area.max), s = area.max - area.min;
        batch.solidBox({c.x, kCountrysideTop - 0.5f * kCountrysideDepth, c.y}, {s.x, kCountrysideDepth, s.y}, kGrass,
                       Tags::Grass);
        // Under the turf, rock down into the sea: where the land ends it shows as a low cliff.
        const float rockTop = kCountrysideTop - kCountrysideDepth, rockBottom = layout.sea.level - kShoreBelowSea;
        batch.box({c.x, 0.5f * (rockTop + rockBottom), c.y}, {s.x, rockTop - rockBottom, s.y}, kShoreRock);
    }
    engine::SeededRandom random(17);
    const Prop tree = PropModels::tree(), pine = PropModels::pine();
    for (const WorldLayout::Road& road : layout.roads) {
        RoadBuilder::pave(batch, road.points, road.width);
        for (float d = 10.0f; d < road.length(); d += 14.0f) {
            glm::vec3 direction;
            const glm::vec3 p = road.pointAt(d, &direction);
            const glm::vec3 side = glm::vec3(direction.z, 0.0f, -direction.x) * (random.chance(0.5f) ? 1.0f : -1.0f);
            const glm::vec3 spot = p + side * (0.5f * road.width + 7.0f + 20.0f * random.unit());
            bool inRegion = false;
            for (const WorldLayout::Region& region : layout.regions) inRegion = inRegion || region.contains(spot, 8.0f);
            if (inRegion || random.chance(0.4f)) continue;
            const glm::vec3 ground(spot.x, kCountrysideTop, spot.z);
            (random.chance(0.5f) ? tree : pine)
                .addTo(batch, placement::at(ground, 360.0f * random.unit(), glm::vec3(0.9f + 0.5f * random.unit())));
            batch.collider(ground + glm::vec3(0.0f, 1.5f, 0.0f), {0.5f, 3.0f, 0.5f}, Tags::Untagged);
        }
    }
    return batch;
}

// The sea round the land to the horizon. Nothing solid lies under its surface: a bike that rides
// off the land or a quay sinks below the world and is put back at a spawn point. Far down, dark
// water, so the sea looks deep rather than empty.
SceneryBatch buildSea(const WorldLayout& layout) {
    const WorldLayout::Area land = layout.land();
    const glm::vec2 min = land.min - glm::vec2(layout.sea.reach), max = land.max + glm::vec2(layout.sea.reach);
    const glm::vec2 c = 0.5f * (min + max), s = max - min;
    SceneryBatch batch(std::max(s.x, s.y)); // one piece: it is everywhere the camera looks
    batch.box({c.x, layout.sea.level - 0.05f, c.y}, {s.x, 0.1f, s.y}, kSeaColor, SceneryBatch::Look::Water);
    batch.box({c.x, layout.respawnBelow - kDeepBelowRespawn, c.y}, {s.x, 1.0f, s.y}, kDeepWater);
    return batch;
}

std::vector<engine::TrafficLane> trafficLanes(const WorldLayout& layout) {
    std::vector<engine::TrafficLane> lanes;
    for (const WorldLayout::Lane& lane : layout.lanes) lanes.push_back({lane.points, lane.speed, lane.next});
    return lanes;
}

} // namespace

void WorldSceneBuilder::build(engine::Scene& scene) {
    // Everything is read before anything is made, so a bad content file leaves no half-built world.
    const WorldLayout layout = WorldLayout::load();
    QuestCatalogue quests = QuestCatalogue::load();
    engine::SceneManager& loading = engine::Engine::current().scenes();
    std::vector<SceneryBatch> regions;
    for (const WorldLayout::Region& region : layout.regions) {
        regions.push_back(buildRegion(region, layout.sea.level));
        loading.reportLoadProgress(0.15f * static_cast<float>(regions.size())); // the regions are most of the work
    }
    const SceneryBatch land = buildLand(layout);
    const SceneryBatch sea = buildSea(layout);
    loading.reportLoadProgress(0.7f);

    engine::GameObject& loaderObject = scene.createObject("ComponentsLoader");
    auto& loader = loaderObject.addComponent<ComponentsLoader>();
    for (std::size_t i = 0; i < layout.regions.size(); ++i) {
        const WorldLayout::Region& region = layout.regions[i];
        engine::GameObject& root = scene.createObject(WorldLayout::nameOf(region.type), &loaderObject.transform());
        root.transform().setPosition(region.center);
        regions[i].finish(scene, root.transform());
        root.setActive(region.active);
        switch (region.type) {
        case Type::CITY: loader.City = root; break;
        case Type::OFFROAD: loader.Offroad = root; break;
        case Type::AIRPORT: loader.Airport = root; break;
        case Type::PORT: loader.Port = root; break;
        }
    }
    engine::GameObject& countryside = scene.createObject("Countryside");
    land.finish(scene, countryside.transform());
    sea.finish(scene, scene.createObject("Sea").transform());
    scene.createObject("FallRespawn").addComponent<FallRespawn>().respawnBelow = layout.respawnBelow;
    PickupsAndHazardsBuilder::build(scene, layout, loader);
    FreeCoinSpotsBuilder::build(scene, layout, loader);

    engine::GameObject& streaming = scene.createObject("RegionStreaming");
    for (const WorldLayout::Road& road : layout.roads) addGates(scene, streaming.transform(), road);
    for (const WorldLayout::Region& region : layout.regions) addZones(scene, streaming.transform(), region);

    engine::GameObject& traffic = scene.createObject("Traffic");
    traffic.addComponent<engine::TrafficController>().lanes = trafficLanes(layout);
    traffic.setActive(false);

    loading.reportLoadProgress(0.8f);
    GameManager& manager = RideBuilder::build(scene, layout.standardSpawnPoint, layout.spawnPoints);
    manager.trafficElements.emplace_back(traffic);

    engine::GameObject& questsObject = scene.createObject("QuestsManager");
    auto& questsManager = questsObject.addComponent<QuestsManager>();
    questsManager.setCatalogue(std::move(quests));
    questsManager.questParent = scene.createObject("Quests").transform();
    MapBuilder::build(scene, layout);
}
