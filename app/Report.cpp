/*
 * Builds a JSON picture of the state a run has reached. Report::build fills one top-level object
 * from small functions that find their components or read the preference store and return a Json
 * value; they share no state. Where a component is missing, its section gives null, false, zero or
 * an empty list, so the top-level keys are the same whatever scene is active. Keys keep the order
 * in which they are added, because Json is nlohmann's ordered_json.
 */
#include "app/Report.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/traffic/TrafficController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/garage/BikeSettings.h"
#include "game/garage/UIManager.h"
#include "game/ghost/GhostRace.h"
#include "game/map/RouteGuide.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"
#include "game/quests/ReportedCourse.h"
#include "game/quests/props/GetGold.h"
#include "game/save/JsonFields.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"
#include "game/services/GetFreeCoinsEvent.h"
#include "game/ui/UI_GamePlayScene.h"
#include "game/world/ComponentsLoader.h"

#include <optional>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// The record as stored; text that is no JSON, or nests too deep to write back out, as its text.
Json storedRecord(const engine::PreferenceStore& prefs, const char* key) {
    // Null marks a record that is not in the store, as distinct from a stored text that does not
    // parse, which comes back as a string.
    if (!prefs.hasKey(key)) return nullptr;
    const std::string text = prefs.getString(key);
    std::optional<Json> parsed = JsonFields::Parse(text);
    return parsed ? std::move(*parsed) : Json(text);
}

Json integerPrefs(const engine::PreferenceStore& prefs) {
    Json numbers = Json::object();
    // The store's keys come sorted and unique, so they are appended without the search for an
    // existing key that an insert makes (which grows with the square of the key count).
    auto& entries = numbers.get_ref<Json::object_t&>();
    // Only 32-bit integer values are listed; a preference of another type is skipped.
    for (const auto& [key, value] : prefs.values())
        if (const auto* number = std::get_if<std::int32_t>(&value)) entries.emplace_back(key, *number);
    return numbers;
}

// All four names are in the result; false covers a missing loader, a missing region and one that
// is switched off.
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
    // The index falls back to 0 when the bike has no settings or the settings have no data.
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
    // Only direct children count, so a panel nested deeper is not listed; two active panels of one
    // name appear twice.
    for (engine::Canvas* canvas : engine::findObjectsOfType<engine::Canvas>())
        for (engine::Transform* panel : canvas->transform().children())
            if (panel->gameObject().activeInHierarchy()) names.push_back(panel->gameObject().name());
    return names;
}

// Every text on screen, by its object's name (the interface's field names).
Json visibleTexts() {
    // Keyed by object name, so of several visible texts with one name the last one found remains.
    Json texts = Json::object();
    // A label faded out to nothing is on no screen, though it stays switched on.
    for (engine::Text* text : engine::findObjectsOfType<engine::Text>())
        if (text->gameObject().activeInHierarchy() && text->color().a > 0.0f &&
            engine::FadingGroup::alphaAt(text->gameObject()) > 0.0f)
            texts[text->gameObject().name()] = text->text();
    return texts;
}

// An absent number becomes null rather than 0, because 0 is a value of its own, for instance as
// timeLeft.
Json optionalNumber(const std::optional<float>& number) { return number ? Json(*number) : Json(nullptr); }

Json runningCourse() {
    auto* course = engine::findObjectOfType<ReportedCourse>();
    if (!course) return nullptr;
    // The status is taken once and the rest of the function reads only this copy, so its figures
    // belong together.
    const CourseStatus status = course->courseStatus();
    Json checkpoints = Json::array();
    for (const CourseStatus::Checkpoint& checkpoint : status.checkpoints)
        checkpoints.push_back({{"position", vector(checkpoint.position)},
                               {"completed", checkpoint.completed},
                               {"active", checkpoint.active}});
    Json boxes = Json::array();
    for (const CourseStatus::Box& box : status.boxes)
        boxes.push_back({{"position", vector(box.position)}, {"points", box.points}});
    // The start, timeLeft, score and target can be absent from the status; they are then null,
    // while their keys stay.
    return {{"type", static_cast<int>(status.type)},
            {"questIndex", status.questIndex},
            {"start", status.start ? vector(*status.start) : Json(nullptr)},
            {"checkpoints", checkpoints},
            {"boxes", boxes},
            {"reached", status.reached},
            {"timeLeft", optionalNumber(status.timeLeft)},
            {"score", optionalNumber(status.score)},
            {"target", optionalNumber(status.target)},
            {"running", status.running}};
}

Json quests() {
    auto* manager = engine::findObjectOfType<QuestsManager>();
    if (!manager) return nullptr;
    Json levels = Json::array();
    // The list follows the order of AllQuestTypes; a type without a stored record counts as level
    // 1.
    for (QuestType type : AllQuestTypes) {
        const std::optional<QuestSaves> saves = SaveSystem::GetQuestSavesByType(type);
        levels.push_back(saves ? saves->currentLvl : 1);
    }
    // Stays null unless the interface exists and its quest panel is active; the type and index are
    // read only then.
    Json offered = nullptr;
    if (auto* ui = engine::findObjectOfType<UI_GamePlayScene>();
        ui && ui->questPanel && ui->questPanel->activeInHierarchy())
        offered = {{"type", static_cast<int>(ui->_type)}, {"questIndex", ui->_currentQuestIndex}};
    Json markers = Json::array();
    // A handle may be empty and an object may lack a Quest; both are left out, so the list can be
    // shorter than waypoints.
    for (const engine::Handle<engine::GameObject>& marker : manager->waypoints)
        if (const Quest* quest = marker ? marker->getComponent<Quest>() : nullptr)
            markers.push_back({{"type", static_cast<int>(quest->type)},
                               {"questIndex", quest->questIndex},
                               {"position", vector(marker->transform().position())},
                               {"forward", vector(marker->transform().forward())}});
    return {{"levels", levels},
            {"running", manager->isQuestRunning},
            {"offered", offered},
            {"markers", markers},
            {"course", runningCourse()}};
}

// Where the map guides the rider: the goal, whether the player picked it, and the way still ahead.
Json route() {
    auto* guide = engine::findObjectOfType<RouteGuide>();
    if (!guide) return nullptr;
    // Without a goal this one field is null, while the picked flag, length, searches and points
    // are still reported.
    const std::optional<RouteGuide::Goal> goal = guide->goal();
    Json ahead = Json::array();
    // Each point becomes an [x, y] array: nlohmann takes a braced pair for an object entry only
    // when its first element is a string.
    for (const glm::vec2& point : guide->ahead()) ahead.push_back({point.x, point.y});
    return {
        {"goal", goal ? Json{{"type", static_cast<int>(goal->type)}, {"questIndex", goal->questIndex}} : Json(nullptr)},
        {"picked", guide->picked()},
        {"length", guide->remainingLength()},
        {"searches", guide->searches()},
        {"ahead", ahead}};
}

Json garage() {
    auto* menu = engine::findObjectOfType<UIManager>();
    if (!menu) return nullptr;
    using Menu = UIManager::MenuType;
    const std::pair<Menu, const char*> names[] = {{Menu::MAIN, "MAIN"},
                                                  {Menu::SETTINGS, "SETTINGS"},
                                                  {Menu::UPGRADE, "UPGRADE"},
                                                  {Menu::RECOLOR, "RECOLOR"},
                                                  {Menu::PLAY, "PLAY"}};
    // Begins as the number and is replaced by the name when the table has it, so a menu type
    // outside the table still shows up as its value.
    Json menuType = static_cast<int>(menu->menuType);
    for (const auto& [type, name] : names)
        if (type == menu->menuType) menuType = name;
    // The lock panel's offer as the player sees it: the price and the currency's icon.
    Json lock = nullptr;
    // The lock is reported only with the panel active and both widgets present. The price is the
    // label's text, not a number.
    if (menu->lockPanel && menu->lockPanel->activeInHierarchy() && menu->priceForBike && menu->currentCurrancyImage)
        lock = {{"price", menu->priceForBike->text()}, {"icon", menu->currentCurrancyImage->sprite()}};
    return {{"menuType", menuType},
            {"index", menu->index()},
            {"rememberSelectedBike", menu->rememberSelectedBike},
            {"lock", lock}};
}

// One entry for each spot of type `Spot` that `describe` gives fields for (none for a spent one).
template <class Spot, class Describe> void appendSpots(Json& spots, const char* kind, Describe describe) {
    for (const Spot* spot : engine::findObjectsOfType<Spot>()) {
        // The result decides two things: nullopt drops the spot, while an object, even an empty
        // one, keeps it and supplies its extra fields.
        std::optional<Json> fields = describe(*spot);
        if (!fields) continue;
        Json entry = {{"kind", kind}, {"index", spot->index}, {"position", vector(spot->transform().position())}};
        // Adds the extra fields after the common ones; one with the same name as a common field
        // would replace it.
        entry.update(*fields);
        spots.push_back(std::move(entry));
    }
}

// The pickups and spots a rider can still take, of every kind.
Json spots() {
    Json found = Json::array();
    // The empty object keeps uncollected gold in the list with just its kind, index and position.
    appendSpots<GetGold>(found, "gold", [](const GetGold& gold) {
        return gold.collected() ? std::nullopt : std::optional<Json>(Json::object());
    });
    // These entries carry one field more, cash, taken from isCashReward.
    appendSpots<GetFreeCoinsEvent>(found, "freeCoins", [](const GetFreeCoinsEvent& spot) {
        return spot.rewardAdded ? std::nullopt : std::optional<Json>(Json{{"cash", spot.isCashReward}});
    });
    return found;
}

// The ghost raced on the running course: whether a kept run was found, its time, where it stands.
Json ghost() {
    const auto* race = engine::findObjectOfType<GhostRace>();
    if (!race) return nullptr;
    // The position has its own null, apart from loaded, which tells only whether best() holds a
    // run.
    const std::optional<glm::vec3> position = race->ghostPosition();
    return {{"loaded", race->best().has_value()},
            {"time", race->best() ? Json(race->best()->time) : Json(nullptr)},
            {"position", position ? vector(*position) : Json(nullptr)},
            {"elapsed", race->elapsed()},
            {"gap", optionalNumber(race->lastGap())}};
}

Json frameMs(const FrameTimeSummary& times) {
    // A run of no frames, as with --frames 0, gives plain zeros under the same three keys.
    if (times.count() == 0) return {{"median", 0}, {"p95", 0}, {"max", 0}};
    return {{"median", times.quantile(0.5)}, {"p95", times.quantile(0.95)}, {"max", times.max()}};
}

} // namespace

// Game::finish calls this after the loop has ended and the engine was told to quit. The
// preferences come as a parameter but the quality settings come from the current service registry,
// so that registry has to be the one of this run.
Json Report::build(engine::Engine& engine, const engine::PreferenceStore& prefs, long frames,
                   const FrameTimeSummary& frameTimes) {
    engine::Scene& scene = engine.scenes().activeScene();
    auto* loading = engine::findObjectOfType<SceneLoadingmanager>();

    Json report;
    report["scene"] = scene.name();
    report["buildIndex"] = scene.buildIndex();
    report["frames"] = frames;
    report["time"] = engine.time().time();
    report["timeScale"] = engine.time().timeScale();
    report["bike"] = ridden();
    // Without a loading manager this is 0, the same number as traffic mode.
    report["playMode"] = loading ? static_cast<int>(loading->_playMode) : 0;
    report["regions"] = regions();
    auto* traffic = engine::findObjectOfType<engine::TrafficController>(true);
    // No traffic controller and a controller without active cars both give 0.
    report["traffic"] = {{"activeCars", traffic ? traffic->activeCars() : 0}};
    // These three records are read from the store, so they show what has been stored, not what a
    // component holds in memory.
    report["saves"] = storedRecord(prefs, PrefKeys::Saves);
    report["settings"] = storedRecord(prefs, PrefKeys::SettingsSaves);
    report["controls"] = storedRecord(prefs, PrefKeys::ControlSaves); // bindings, tilt, one-thumb options
    const engine::QualitySettings& quality = engine::ServiceRegistry::current().quality();
    report["quality"] = {{"level", quality.qualityLevel()}, {"name", quality.current().name}};
    report["prefs"] = integerPrefs(prefs);
    report["ui"] = openPanels();
    report["texts"] = visibleTexts();
    report["quests"] = quests();
    report["garage"] = garage();
    report["spots"] = spots();
    report["route"] = route();
    report["ghost"] = ghost();
    report["frameMs"] = frameMs(frameTimes);
    // The physics world is looked up as a service of the active scene; a scene without one has
    // null gravity.
    const auto* physics = scene.findService<engine::PhysicsWorld>();
    report["gravity"] = physics ? vector(physics->gravity()) : Json(nullptr);
    return report;
}
