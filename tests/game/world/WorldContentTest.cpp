// The open world as its content lays it out, checked through the built scene: the ground under
// the spawn points and lanes, the gates on the roads between regions, and faults in the files.
#include "engine/content/ContentFile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Occluder.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/core/Tags.h"
#include "game/garage/Selector.h"
#include "game/world/ComponentLoaderChecker.h"
#include "game/world/ComponentsLoader.h"
#include "game/world/WorldLayout.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace {

using Type = ComponentsLoader::WorldComponentType;
// Tests walk this list to switch or check each region. The plain 4s expected below, for the
// loader's children and the regions reached by road, go with its length.
constexpr Type kTypes[] = {Type::CITY, Type::OFFROAD, Type::AIRPORT, Type::PORT};

} // namespace

// Sets the layout read from the content files against the scene built from them: roads, lanes and
// regions come from `layout`, while ground, gates and colliders are looked up in the running
// scene.
class WorldContent : public GameFixture {
protected:
    // GoogleTest makes a new fixture for each test, so the layout is read afresh each time, and a
    // test that needs only the layout can do without loading a scene.
    void SetUp() override {
        GameFixture::SetUp();
        layout = WorldLayout::load();
    }

    // The world with every region on, so all their ground is in the physics world, and no traffic
    // in the way.
    void loadWholeWorld() {
        // The mode has to be set before the load, as the scene starts up under whatever mode it
        // finds.
        SceneLoadingmanager::Instance()._playMode = SceneLoadingmanager::PlayMode::freeMode;
        load("Freeroam");
        for (Type type : kTypes) ComponentsLoader::Instance().LoadComponent(type, true);
        runFrames(1);
    }
    engine::PhysicsWorld& physics() { return activeScene().service<engine::PhysicsWorld>(); }

    // What a wheel would stand on at `point`: the surface below it, looked for from high above,
    // past the bike that may stand there.
    std::optional<engine::RaycastHit> groundUnder(const glm::vec3& point) {
        const engine::Transform& bikes = GameManager::Instance().bikeSelector->transform().root();
        // The ray starts 60 m above the point and is 120 m long, so it also looks 60 m below it.
        // Taking the first hit that isn't the bike's relies on the hits coming from the top down.
        // Comparing roots skips a bike's colliders however deep in its hierarchy they sit.
        for (const engine::RaycastHit& hit :
             physics().raycastAll(point + glm::vec3(0.0f, 60.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 120.0f))
            if (&hit.collider->transform().root() != &bikes) return hit;
        return std::nullopt;
    }
    ::testing::AssertionResult onStreet(const glm::vec3& point) {
        // Three things must hold: something lies below, the topmost surface is tagged as street,
        // and it is within 1 m of the point's own height. A point at y 0.5 over a street at 0
        // passes; under a roof at 5 it fails, because the roof is what the ray meets first.
        auto hit = groundUnder(point);
        if (!hit) return ::testing::AssertionFailure() << "nothing under it";
        const std::string& tag = hit->collider->gameObject().tag();
        if (tag != Tags::Street)
            return ::testing::AssertionFailure() << "on '" << tag << "' (" << hit->collider->gameObject().name() << ")";
        if (std::fabs(hit->point.y - point.y) > 1.0f)
            return ::testing::AssertionFailure() << "the street is at " << hit->point.y;
        return ::testing::AssertionSuccess();
    }

    // The gates a bike meets riding the road from its first point to its last, in order.
    std::vector<ComponentLoaderChecker*> gatesAlong(const WorldLayout::Road& road) {
        std::vector<ComponentLoaderChecker*> met;
        // Spheres 0.4 m across every 0.5 m leave gaps of 0.1 m, so a gate has to be thicker than
        // that along the road to be sure of being met. The sphere rides 1 m above the road.
        for (float d = 0.0f; d <= road.length(); d += 0.5f) {
            for (engine::Collider* volume : physics().overlapSphere(road.pointAt(d) + glm::vec3(0, 1, 0), 0.2f,
                                                                    engine::PhysicsWorld::kAllLayers, true)) {
                auto* gate = volume->gameObject().getComponent<ComponentLoaderChecker>();
                // Objects named from "RegionZone" carry the same component but are not gates on a
                // road, so they are passed over. One gate can touch several samples in a row; it
                // is kept once, at the place where it was first met.
                if (gate && volume->gameObject().name().rfind("RegionZone", 0) != 0 &&
                    std::find(met.begin(), met.end(), gate) == met.end())
                    met.push_back(gate);
            }
        }
        return met;
    }

    WorldLayout layout;
};

TEST_F(WorldContent, TheWorldBuildsWithTheCityOnAndTheRegionsUnderTheLoader) {
    load("Freeroam");
    // Leaving out the first letter matches both "Error" and "error".
    for (const std::string& line : logLines) EXPECT_EQ(line.find("rror"), std::string::npos) << line;
    ComponentsLoader& loader = ComponentsLoader::Instance();
    for (Type type : kTypes) {
        engine::GameObject* root = loader.Region(type);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->transform().parent(), &loader.transform());
        EXPECT_EQ(root->activeSelf(), type == Type::CITY) << WorldLayout::nameOf(type);
        // All regions but the city are off here, so the search has to take in inactive objects
        // too.
        EXPECT_FALSE(root->getComponentsInChildren<engine::MeshRenderer>(true).empty());
        EXPECT_FALSE(root->getComponentsInChildren<engine::Collider>(true).empty());
    }
    EXPECT_EQ(loader.transform().childCount(), 4u);
    engine::Transform* water = loader.Port->transform().find("WaterVolume");
    ASSERT_NE(water, nullptr);
    // A solid collider on the water would hold a bike up instead of letting it sink.
    for (engine::Collider* volume : water->gameObject().getComponents<engine::Collider>())
        EXPECT_TRUE(volume->isTrigger());
    EXPECT_GE(GameManager::Instance().spawnpoints.size(), 8u);
}

TEST_F(WorldContent, EveryBoxThatHidesWhatIsBehindItIsASolidBuilding) {
    loadWholeWorld();
    std::map<std::string, std::size_t> boxesByRegion;
    for (Type type : kTypes) {
        engine::GameObject* region = ComponentsLoader::Instance().Region(type);
        for (engine::Occluder* occluder : region->getComponentsInChildren<engine::Occluder>(true)) {
            const glm::mat4 model = occluder->transform().localToWorldMatrix();
            for (const engine::Bounds& box : occluder->boxes) {
                ++boxesByRegion[WorldLayout::nameOf(type)];
                // The boxes are kept in the occluder's own space, while rays and overlaps work in
                // the world's, so each box is moved there first.
                const engine::Bounds placed = box.transformed(model);
                // Solid through: a ray down its middle from just over its top meets a wall or roof
                // at the top, or starts inside one that stands taller.
                auto hit = physics().raycast(glm::vec3(placed.center().x, placed.max.y + 0.5f, placed.center().z),
                                             {0.0f, -1.0f, 0.0f}, 1.0f);
                // Covers the box whose top is buried in a taller solid. With a top at 12 the ray
                // runs from 12.5 to 11.5, and this small sphere sits at 11.5: touching a collider
                // there means the middle is filled even when the ray reports no surface at the
                // top.
                const bool inside =
                    !physics()
                         .overlapSphere(glm::vec3(placed.center().x, placed.max.y - 0.5f, placed.center().z), 0.1f,
                                        engine::PhysicsWorld::kAllLayers, false)
                         .empty();
                EXPECT_TRUE((hit && std::fabs(hit->point.y - placed.max.y) < 0.01f) || inside)
                    << WorldLayout::nameOf(type) << " at " << placed.center().x << ", " << placed.center().z;
            }
        }
    }
    // Without these counts the loop would pass on a world that has no boxes at all. A region that
    // gave none reads as 0 here, since the map makes the missing entry.
    EXPECT_GT(boxesByRegion["CITY"], 100u);
    EXPECT_GT(boxesByRegion["AIRPORT"], 1u);
    EXPECT_GT(boxesByRegion["PORT"], 1u);
}

TEST_F(WorldContent, EverySpawnPointAndLaneLiesOnAStreet) {
    // Spawn points and lanes may lie in regions that start switched off, where there would be no
    // ground to hit.
    loadWholeWorld();
    GameManager& manager = GameManager::Instance();
    EXPECT_TRUE(onStreet(manager.standartSpawnPoint->transform().position())) << "the standard spawn point";
    // The city is the region that is on when the world starts, so the standard spawn point has to
    // be inside it.
    EXPECT_TRUE(layout.region(Type::CITY).contains(manager.standartSpawnPoint->transform().position()));
    for (std::size_t i = 0; i < manager.spawnpoints.size(); ++i)
        EXPECT_TRUE(onStreet(manager.spawnpoints[i]->transform().position())) << "spawn point " << i;
    for (const WorldLayout::Lane& lane : layout.lanes) {
        // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an
        // empty lane.
        for (std::size_t i = 0; i + 1 < lane.points.size(); ++i) {
            const float length = glm::distance(lane.points[i], lane.points[i + 1]);
            // A 10 m stretch is tried at 0, 4 and 8 m. Its end is left to the next stretch, and a
            // lane's last point to the lane that follows, which starts within 5 cm of it. Two
            // equal points give no steps, so d / length never divides by zero.
            for (float d = 0.0f; d < length; d += 4.0f) {
                const glm::vec3 p = glm::mix(lane.points[i], lane.points[i + 1], d / length);
                // Stops the test at the first bad place, as a lane off its street would otherwise
                // fail every 4 m.
                ASSERT_TRUE(onStreet(p)) << lane.name << " at " << p.x << ", " << p.z;
            }
        }
    }
}

TEST_F(WorldContent, LanesRunOnIntoEachOther) {
    for (const WorldLayout::Lane& lane : layout.lanes) {
        // The content names the lanes that follow; in the loaded layout they are indexes into
        // `layout.lanes`.
        for (int next : lane.next) {
            const WorldLayout::Lane& after = layout.lanes[static_cast<std::size_t>(next)];
            EXPECT_LT(glm::distance(lane.points.back(), after.points.front()), 0.05f)
                << lane.name << " -> " << after.name;
        }
    }
    // Every lane can be driven on from somewhere and leads somewhere: no car is stranded.
    std::vector<int> into(layout.lanes.size(), 0);
    for (const WorldLayout::Lane& lane : layout.lanes) {
        EXPECT_FALSE(lane.next.empty()) << lane.name;
        for (int next : lane.next) ++into[static_cast<std::size_t>(next)];
    }
    for (std::size_t i = 0; i < into.size(); ++i) EXPECT_GT(into[i], 0) << layout.lanes[i].name;
}

TEST_F(WorldContent, EveryRoadBetweenRegionsHasItsGatesInOrderAndTheCityReachesAll) {
    loadWholeWorld();
    std::map<Type, std::set<Type>> joined;
    for (const WorldLayout::Road& road : layout.roads) {
        SCOPED_TRACE(road.name);
        EXPECT_TRUE(layout.region(road.from).contains(road.points.front(), 1.0f));
        EXPECT_TRUE(layout.region(road.to).contains(road.points.back(), 1.0f));
        const std::vector<ComponentLoaderChecker*> gates = gatesAlong(road);
        // Has to be an ASSERT: the loops below index gates 0 to 3.
        ASSERT_EQ(gates.size(), 4u);
        // From `from` to `to`, the first two gates only repeat what is already so; the third
        // switches `to` on, and the fourth then switches `from` off. Ridden backwards, the second
        // and first do the same for `from` and `to`. Either way the region ahead comes on before
        // the one behind goes off.
        const std::pair<Type, bool> expected[] = {
            {road.to, false}, {road.from, true}, {road.to, true}, {road.from, false}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(gates[static_cast<std::size_t>(i)]->type, expected[i].first) << "gate " << i;
            EXPECT_EQ(gates[static_cast<std::size_t>(i)]->state, expected[i].second) << "gate " << i;
        }
        // Ridden through either way, the gates leave the region ahead on and the one behind off.
        for (bool forward : {true, false}) {
            // Starts with only the region being left on, then applies the gates in riding order, 0
            // to 3 or 3 to 0, the last one for a region deciding its state.
            std::map<Type, bool> on = {{road.from, forward}, {road.to, !forward}};
            for (int i = 0; i < 4; ++i) {
                const ComponentLoaderChecker* gate = gates[static_cast<std::size_t>(forward ? i : 3 - i)];
                on[gate->type] = gate->state;
            }
            EXPECT_EQ(on[road.to], forward);
            EXPECT_EQ(on[road.from], !forward);
        }
        joined[road.from].insert(road.to);
        joined[road.to].insert(road.from);
    }
    std::set<Type> reached = {Type::CITY};
    // A flood fill over the roads, taken as two-way. insert().second is true only on a region's
    // first visit, which ends the recursion on loops. joined[from] may add an entry meanwhile, but
    // std::map keeps references to its other entries valid.
    std::function<void(Type)> visit = [&](Type from) {
        for (Type to : joined[from])
            if (reached.insert(to).second) visit(to);
    };
    visit(Type::CITY);
    EXPECT_EQ(reached.size(), 4u);
}

TEST_F(WorldContent, ABikePutDownInARegionFindsItOn) {
    for (const WorldLayout::Region& region : layout.regions) {
        SCOPED_TRACE(WorldLayout::nameOf(region.type));
        // Drops the bike 40 m above the region's centre; the fourth number is the yaw.
        services->developer().spawn = glm::vec4(region.center + glm::vec3(0.0f, 40.0f, 0.0f), 0.0f);
        load("Freeroam");
        runFrames(2);
        for (Type type : kTypes)
            EXPECT_EQ(ComponentsLoader::Instance().Region(type)->activeSelf(), type == region.type);
    }
}

TEST_F(WorldContent, AFaultInAContentFileNamesTheFileTheEntryAndTheField) {
    const std::filesystem::path original = engine::ContentFile::folder();
    const nlohmann::json world = nlohmann::json::parse(std::ifstream(original / "world.json"));
    // Reads the name from the unspoiled world, so the expected text follows the content when lanes
    // are renamed or reordered.
    auto lane = [&](int index) { return "lane \"" + world["lanes"][index]["name"].get<std::string>() + "\": "; };
    // `file` is relative to the content folder, `spoil` makes one edit to the parsed document, and
    // `fault` is text the message must contain somewhere, not the whole message.
    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> spoil;
        std::string fault;
    };
    const Case cases[] = {
        {"world.json", [](nlohmann::json& j) { j.erase("spawnPoints"); }, "world.json: spawnPoints is missing"},
        {"world.json", [](nlohmann::json& j) { j["regions"][2]["type"] = "MOON"; },
         "world.json: regions[2].type must be CITY"},
        {"world.json", [](nlohmann::json& j) { j["regions"][1]["size"] = {0, 600}; },
         "world.json: region \"OFFROAD\": size: [0,600] is out of range 50..5000"},
        {"world.json", [](nlohmann::json& j) { j["roads"][1]["points"][0] = {1, 2}; },
         "world.json: road \"CityAirport\": points[0] must be [x, y, z]"},
        {"world.json", [](nlohmann::json& j) { j["roads"][0]["gates"] = 5; },
         "world.json: road \"CityOffroad\": gates must leave 40 m"},
        {"world.json", [](nlohmann::json& j) { j["roads"][2]["width"] = 0.5; },
         "world.json: road \"CityPort\": width: 0.5 is out of range 2..60"},
        {"world.json", [](nlohmann::json& j) { j["lanes"][3]["next"][0] = "nowhere"; },
         "world.json: " + lane(3) + "next[0] names no lane"},
        {"world.json", [](nlohmann::json& j) { j["lanes"][0]["speed"] = 0; },
         "world.json: " + lane(0) + "speed: 0 is out of range 0.5..60"},
        {"world.json", [](nlohmann::json& j) { j["regions"].erase(3); },
         "world.json: regions must hold the four regions"},
        {"world/city.json", [](nlohmann::json& j) { j["streets"]["width"] = "wide"; },
         "world/city.json: region \"CITY\": streets.width must be a number"},
        {"world/city.json", [](nlohmann::json& j) { j["blocks"][0]["kind"] = "moat"; },
         "region \"CITY\": blocks[0].kind must be buildings"},
        {"world/city.json", [](nlohmann::json& j) { j["buildings"]["lit"] = 2; },
         "region \"CITY\": buildings.lit: 2 is out of range 0..1"},
        {"world/offroad.json", [](nlohmann::json& j) { j["tracks"][1].erase("width"); },
         "region \"OFFROAD\": tracks[1].width is missing"},
        {"world/offroad.json", [](nlohmann::json& j) { j["jumps"][0]["track"] = 9; },
         "region \"OFFROAD\": jumps[0].track must name one"},
        {"world/offroad.json", [](nlohmann::json& j) { j["rocks"] = -1; },
         "region \"OFFROAD\": rocks: -1 is out of range 0..10000"},
        {"world/airport.json", [](nlohmann::json& j) { j["planes"][0]["color"] = "red"; },
         "region \"AIRPORT\": planes[0].color must be a colour"},
        {"world/port.json", [](nlohmann::json& j) { j["ramps"][0]["surface"] = "ice"; },
         "region \"PORT\": ramps[0].surface must be street"},
        {"world/port.json", [](nlohmann::json& j) { j["seaFloor"] = -1; },
         "region \"PORT\": seaFloor must lie below the sea"},
        {"world.json", [](nlohmann::json& j) { j["sea"]["level"] = 3; },
         "world.json: sea.level: 3 is out of range -100..-1"},
        {"world.json", [](nlohmann::json& j) { j["respawnBelow"] = -1.5; },
         "world.json: respawnBelow must lie below the sea"},
        {"world/port.json", [](nlohmann::json& j) { j["containers"][1]["tiers"] = 1.5; },
         "region \"PORT\": containers[1].tiers must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case spoils a fresh copy, so one edit can't hide or cause the fault of the next.
        TempFolder copy("motoroam-content");
        std::filesystem::copy(original, copy.path(), std::filesystem::copy_options::recursive);
        nlohmann::json document = nlohmann::json::parse(std::ifstream(copy.path() / c.file));
        c.spoil(document);
        // The stream is a temporary, closed at the end of this statement, so the file is fully
        // written before the load reads it.
        std::ofstream(copy.path() / c.file) << document.dump();
        engine::ContentFile::setFolder(copy.path());
        try {
            load("Freeroam");
            // Records the failure without leaving the test, so the folder is still put back below.
            ADD_FAILURE() << "the world was built";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), c.file);
            const std::string message = error.what();
            // The message starts with "content/" and the file, while error.file() gives the name
            // without that folder.
            EXPECT_EQ(message.rfind(std::string("content/") + c.file + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
        // The folder setting outlives the case, so it is put back before later tests load their
        // content.
        engine::ContentFile::setFolder(original);
    }
}
