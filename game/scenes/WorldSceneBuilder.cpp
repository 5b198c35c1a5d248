#include "game/scenes/WorldSceneBuilder.h"

#include "engine/core/ContentFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/traffic/TrafficController.h"
#include "game/core/ComponentLoaderChecker.h"
#include "game/core/ComponentsLoader.h"
#include "game/core/GameManager.h"
#include "game/scenes/GroundBuilder.h"
#include "game/scenes/RideBuilder.h"

#include <map>

namespace {

using Type = ComponentsLoader::WorldComponentType;
constexpr const char* kFile = "world.json";

glm::vec3 vector(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() || !value[2].is_number())
        throw engine::ContentError(kFile, where + " must be [x, y, z]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

Type regionType(const nlohmann::json& value, const std::string& where) {
    static const std::map<std::string, Type> types = {
        {"CITY", Type::CITY}, {"OFFROAD", Type::OFFROAD}, {"AIRPORT", Type::AIRPORT}, {"PORT", Type::PORT}};
    auto it = value.is_string() ? types.find(value.get<std::string>()) : types.end();
    if (it == types.end()) throw engine::ContentError(kFile, where + " must be CITY, OFFROAD, AIRPORT or PORT");
    return it->second;
}

SpawnPoint spawn(const nlohmann::json& value, const std::string& where) {
    return {vector(value.at("position"), where + ".position"), value.value("yaw", 0.0f)};
}

} // namespace

void WorldSceneBuilder::build(engine::Scene& scene) {
    nlohmann::json world = engine::ContentFile::load(kFile);

    engine::GameObject& loaderObject = scene.createObject("ComponentsLoader");
    auto& loader = loaderObject.addComponent<ComponentsLoader>();
    const auto& regions = world.at("regions");
    for (std::size_t i = 0; i < regions.size(); ++i) {
        std::string where = "regions[" + std::to_string(i) + "]";
        Type type = regionType(regions[i].at("type"), where + ".type");
        engine::GameObject& root = scene.createObject(regions[i]["type"].get<std::string>(), &loaderObject.transform());
        root.transform().setPosition(vector(regions[i].at("center"), where + ".center"));
        GroundBuilder::box(scene, "Ground", root.transform().position() + glm::vec3(0, -0.5f, 0), {500, 1, 500}, "street",
                           {0.33f, 0.34f, 0.36f, 1}, &root.transform());
        root.setActive(regions[i].value("active", false));
        switch (type) {
        case Type::CITY: loader.City = root; break;
        case Type::OFFROAD: loader.Offroad = root; break;
        case Type::AIRPORT: loader.Airport = root; break;
        case Type::PORT: loader.Port = root; break;
        }
    }

    const auto& gates = world.at("regionGates");
    for (std::size_t i = 0; i < gates.size(); ++i) {
        std::string where = "regionGates[" + std::to_string(i) + "]";
        engine::GameObject& gate = scene.createObject("RegionGate" + std::to_string(i));
        gate.transform().setPosition(vector(gates[i].at("position"), where + ".position"));
        auto& volume = gate.addComponent<engine::BoxCollider>();
        volume.setSize(vector(gates[i].at("size"), where + ".size"));
        volume.setIsTrigger(true);
        auto& checker = gate.addComponent<ComponentLoaderChecker>();
        checker.type = regionType(gates[i].at("type"), where + ".type");
        checker.state = gates[i].value("state", false);
    }

    engine::GameObject& traffic = scene.createObject("Traffic");
    traffic.addComponent<engine::TrafficController>();
    traffic.setActive(false);

    const auto& roads = world.at("roads");
    for (std::size_t i = 0; i < roads.size(); ++i) {
        std::string where = "roads[" + std::to_string(i) + "]";
        GroundBuilder::box(scene, "Road" + std::to_string(i), vector(roads[i].at("center"), where + ".center"),
                           vector(roads[i].at("size"), where + ".size"), "street", {0.28f, 0.29f, 0.31f, 1});
    }

    std::vector<SpawnPoint> spawnpoints;
    const auto& points = world.at("spawnPoints");
    for (std::size_t i = 0; i < points.size(); ++i) spawnpoints.push_back(spawn(points[i], "spawnPoints[" + std::to_string(i) + "]"));
    GameManager& manager = RideBuilder::build(scene, spawn(world.at("standardSpawnPoint"), "standardSpawnPoint"), spawnpoints);
    manager.trafficElements.emplace_back(traffic);
}
