#include "app/Report.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/traffic/TrafficController.h"
#include "engine/ui/Canvas.h"
#include "game/world/ComponentsLoader.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/garage/BikeSettings.h"
#include "game/save/PrefKeys.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

Json storedRecord(const engine::PreferenceStore& prefs, const char* key) {
    if (!prefs.hasKey(key)) return nullptr;
    Json parsed = Json::parse(prefs.getString(key), nullptr, false);
    return parsed.is_discarded() ? Json(prefs.getString(key)) : parsed;
}

Json regions() {
    using Type = ComponentsLoader::WorldComponentType;
    const std::pair<Type, const char*> names[] = {
        {Type::CITY, "CITY"}, {Type::OFFROAD, "OFFROAD"}, {Type::AIRPORT, "AIRPORT"}, {Type::PORT, "PORT"}};
    Json result = Json::object();
    ComponentsLoader* loader = engine::findObjectOfType<ComponentsLoader>();
    for (const auto& [type, name] : names) {
        engine::GameObject* region = loader ? loader->Region(type) : nullptr;
        result[name] = region != nullptr && region->activeInHierarchy();
    }
    return result;
}

Json vector(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

Json ridden() {
    auto* manager = engine::findObjectOfType<GameManager>();
    BikeControl* bike = manager ? manager->currentBike.get() : nullptr;
    if (!bike) return nullptr;
    auto* settings = bike->getComponent<BikeSettings>();
    const engine::Transform& at = bike->transform();
    return {{"index", settings && settings->bikeData ? settings->bikeData->bikeIndex : 0},
            {"position", vector(at.position())},
            {"forward", vector(at.forward())},
            {"speed", bike->speed},
            {"gear", bike->currentGear},
            {"neutral", bike->NeutralGear},
            {"rpm", bike->motorRPM},
            {"grounded", bike->grounded},
            {"crash", bike->crash},
            {"powerShift", bike->powerShift}};
}

// The panels on screen: the active children of every canvas.
Json openPanels() {
    Json names = Json::array();
    for (engine::Canvas* canvas : engine::findObjectsOfType<engine::Canvas>())
        for (engine::Transform* panel : canvas->transform().children())
            if (panel->gameObject().activeInHierarchy()) names.push_back(panel->gameObject().name());
    return names;
}

Json frameTimes(std::vector<double> ms) {
    if (ms.empty()) return {{"median", 0}, {"p95", 0}, {"max", 0}};
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
    return {{"median", at(0.5)}, {"p95", at(0.95)}, {"max", ms.back()}};
}

} // namespace

Json Report::build(engine::Engine& engine, const engine::PreferenceStore& prefs, long frames,
                   std::vector<double> frameMilliseconds) {
    engine::Scene& scene = engine.scenes().activeScene();
    auto* loading = engine::findObjectOfType<SceneLoadingmanager>();
    Json intPrefs = Json::object();
    for (const auto& [key, value] : prefs.values())
        if (const auto* number = std::get_if<std::int32_t>(&value)) intPrefs[key] = *number;

    Json report;
    report["scene"] = scene.name();
    report["buildIndex"] = scene.buildIndex();
    report["frames"] = frames;
    report["time"] = engine.time().time();
    report["timeScale"] = engine.time().timeScale();
    report["bike"] = ridden();
    report["playMode"] = loading ? static_cast<int>(loading->_playMode) : 0;
    report["regions"] = regions();
    auto* traffic = engine::findObjectOfType<engine::TrafficController>(true);
    report["traffic"] = {{"activeCars", traffic ? traffic->activeCars() : 0}};
    report["saves"] = storedRecord(prefs, PrefKeys::Saves);
    report["settings"] = storedRecord(prefs, PrefKeys::SettingsSaves);
    report["prefs"] = intPrefs;
    report["ui"] = openPanels();
    report["frameMs"] = frameTimes(std::move(frameMilliseconds));
    return report;
}
