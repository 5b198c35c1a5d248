// The pickups, crates and water of the real world: where the content puts them, and the bike that
// rides off a pier coming back on land through a reloaded world.
#include "game/quests/QuestWorld.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/core/Tags.h"
#include "game/quests/props/ExplosionBox.h"
#include "game/quests/props/GetGold.h"
#include "game/quests/props/PickupsAndHazardsBuilder.h"
#include "game/world/WorldLayout.h"
#include "support/TempFolder.h"

#include <fstream>
#include <functional>
#include <map>

namespace {

using Type = ComponentsLoader::WorldComponentType;

constexpr float kStandingTolerance = 1.0f; // metres between the authored height and the ground's

// A surface with any other tag fails the check, even at the right height.
bool isGround(const std::string& tag) {
    return tag == Tags::Street || tag == Tags::Dirt || tag == Tags::Grass || tag == Tags::Sand;
}

} // namespace

// Judges authored props by asking the loaded physics world what lies under and around them. The
// checks return AssertionResult, so a failure says which object or height was wrong.
class WorldPickups : public QuestWorld {
protected:
    // The surface under a prop, looked for from above, past the prop itself and the bikes.
    ::testing::AssertionResult standsOnGround(const engine::GameObject& prop, const glm::vec3& foot) {
        engine::PhysicsWorld& physics = activeScene().service<engine::PhysicsWorld>();
        const engine::Transform& bikes = GameManager::Instance().bikeSelector->transform().root();
        // The first hit not skipped decides the result, so this relies on hits coming nearest
        // first. The ray starts 40 m above the foot and ends 40 m below it: for a foot at y = 2,
        // from 42 down to -38.
        for (const engine::RaycastHit& hit :
             physics.raycastAll(foot + glm::vec3(0.0f, 40.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 80.0f)) {
            if (hit.collider->isTrigger() || &hit.collider->gameObject() == &prop ||
                &hit.collider->transform().root() == &bikes)
                continue;
            const std::string& tag = hit.collider->gameObject().tag();
            if (!isGround(tag))
                return ::testing::AssertionFailure()
                       << "on '" << tag << "' (" << hit.collider->gameObject().name() << ")";
            // The gap counts both ways: a foot at 0.5 over ground at -0.2 is 0.7 m off and passes,
            // while ground at -0.6 is 1.1 m off and fails.
            if (std::fabs(hit.point.y - foot.y) > kStandingTolerance)
                return ::testing::AssertionFailure() << "the ground is at " << hit.point.y;
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "nothing under it";
    }
    // Nothing solid where the bike would pass through the coin.
    ::testing::AssertionResult clearAround(const glm::vec3& centre) {
        // Whatever collider the query returns first is a failure; unlike the ground check, nothing
        // is skipped here.
        for (engine::Collider* other :
             activeScene().service<engine::PhysicsWorld>().overlapSphere(centre, PickupsAndHazardsBuilder::kCoinRadius))
            return ::testing::AssertionFailure() << "inside " << other->gameObject().name();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(WorldPickups, EveryCoinAndCrateStandsOnGroundABikeReachesAndEveryRegionHasCoins) {
    loadWorld();
    const WorldLayout layout = WorldLayout::load();
    std::map<Type, int> coins;
    const std::vector<GetGold*> gold = engine::findObjectsOfType<GetGold>();
    ASSERT_GE(gold.size(), 16u);
    for (GetGold* pickup : gold) {
        const glm::vec3 foot = pickup->transform().position();
        SCOPED_TRACE(pickup->gameObject().name());
        EXPECT_TRUE(standsOnGround(pickup->gameObject(), foot));
        // A coin's transform is at its foot, so the sphere is raised to the height where the coin
        // hangs.
        EXPECT_TRUE(clearAround(foot + glm::vec3(0.0f, PickupsAndHazardsBuilder::kCoinHeight, 0.0f)));
        // The loop does not stop at the first match, so a coin where two regions overlap counts
        // for both and is held to both as its parent.
        for (const WorldLayout::Region& region : layout.regions)
            if (region.contains(foot)) {
                ++coins[region.type];
                EXPECT_EQ(&pickup->transform().parent()->gameObject(), ComponentsLoader::Instance().Region(region.type))
                    << "it streams with its region";
            }
    }
    // Indexing the map gives 0 for a region that got no coins, so such a region fails the
    // comparison under its own name.
    for (Type type : {Type::CITY, Type::OFFROAD, Type::AIRPORT, Type::PORT})
        EXPECT_GE(coins[type], 3) << WorldLayout::nameOf(type);

    int portCrates = 0, arenaCrates = 0;
    for (ExplosionBox* crate : engine::findObjectsOfType<ExplosionBox>()) {
        SCOPED_TRACE(crate->gameObject().name());
        const glm::vec3 at = crate->transform().position();
        // A crate's transform sits 0.6 m above its foot, unlike a coin's, so one at y = 0.6 is
        // checked against ground at 0.
        EXPECT_TRUE(standsOnGround(crate->gameObject(), at - glm::vec3(0.0f, 0.6f, 0.0f)));
        // Crates are counted by where they stand, not by their parent.
        portCrates += layout.region(Type::PORT).contains(at) ? 1 : 0;
        arenaCrates += layout.region(Type::OFFROAD).contains(at) ? 1 : 0;
    }
    EXPECT_GE(portCrates, 2);
    EXPECT_GE(arenaCrates, 2);
}

TEST_F(WorldPickups, RidingOffAPierIntoTheSeaReloadsTheWorldWithTheBikeOnLandAtTheNearestSpawnPoint) {
    loadWorld();
    const WorldLayout layout = WorldLayout::load();
    // The reload destroys this GameManager, which empties the handle; that is how the test sees
    // the reload.
    engine::Handle<GameManager> before = GameManager::Instance();
    // 20 m short of a pier's end, facing out to sea.
    const glm::quat east = engine::math::euler(0.0f, 90.0f, 0.0f);
    bike().rigidbody->setPosition({1040.0f, 0.5f, 0.0f});
    bike().rigidbody->setRotation(east);
    bike().rigidbody->moveRotation(east);
    runFrames(3);
    engine->input().queueKey("W", true);
    glm::vec3 wentIn(0.0f);
    for (int frame = 0; frame < 300 && before; ++frame) {
        // Taken before the frame runs, because after it the bike may already belong to the new
        // world. When the loop ends, this is the last place seen in the old one.
        wentIn = bike().transform().position();
        runFrames(1);
    }
    // Released before the assertion, which would leave the test early on failure with the key
    // still held.
    engine->input().queueKey("W", false);
    ASSERT_FALSE(before) << "the world was reloaded; the bike was last at " << wentIn.x << ", " << wentIn.y << ", "
                         << wentIn.z;
    EXPECT_GT(wentIn.x, 1060.0f) << "past the pier's end";
    EXPECT_LT(wentIn.y, layout.sea.level) << "in the water";
    const SpawnPoint* nearest = &layout.spawnPoints.front();
    // Worked out here from the layout alone, as an independent answer to compare with; on a tie
    // the earlier point stays.
    for (const SpawnPoint& point : layout.spawnPoints)
        if (glm::distance(point.position, wentIn) < glm::distance(nearest->position, wentIn)) nearest = &point;
    runFrames(1);
    const glm::vec3 now = bike().transform().position();
    EXPECT_LT(glm::distance(now, nearest->position), 0.5f);
    // Yaw turns about Y from +Z, so a yaw of 90 gives (1, 0, 0), along +X. A dot product above
    // 0.99 allows about 8 degrees of error.
    EXPECT_GT(glm::dot(bike().transform().forward(),
                       glm::vec3(std::sin(glm::radians(nearest->yaw)), 0.0f, std::cos(glm::radians(nearest->yaw)))),
              0.99f)
        << "facing along the spawn point";
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_gold, 0);
}

TEST_F(WorldPickups, OnlyABikeInTheWaterReloadsTheWorld) {
    loadWorld();
    engine::Handle<GameManager> world = GameManager::Instance();
    engine::GameObject& made = activeScene().createObject("Floating crate");
    // Beyond the pier's end and 1 m up, so the crate falls into open water.
    made.transform().setPosition({1100.0f, 1.0f, 0.0f});
    made.addComponent<engine::BoxCollider>().setSize(glm::vec3(1.0f));
    made.addComponent<engine::Rigidbody>();
    engine::Handle<engine::GameObject> crate = made;
    bool reloading = false;
    for (int frame = 0; frame < 90 && world; ++frame) {
        runFrames(1);
        // A reload is first scheduled and then carried out, so one still pending would leave the
        // world handle valid. Looking on every frame catches it.
        reloading = reloading || SceneLoadingmanager::Instance().isInvoking("LoadWorld");
    }
    // Both must still exist before the crate is read: the same world as at the start, and the
    // crate not removed by the water.
    ASSERT_TRUE(world && crate);
    EXPECT_LT(crate->transform().position().y, -4.0f) << "it sank";
    EXPECT_FALSE(reloading);
}

TEST_F(WorldPickups, AFaultInThePickupsFileNamesTheFileAndTheField) {
    const std::filesystem::path original = engine::ContentFile::folder();
    // Loaded while the real content folder is still set, since the copies made below hold only
    // pickups.json.
    const WorldLayout layout = WorldLayout::load();
    load("TestTrack");
    const ComponentsLoader noRegions; // the file is read before any region is asked for
    struct Case {
        // Edits a freshly parsed copy of the authored file, so each case carries just its own
        // fault.
        std::function<void(nlohmann::json&)> spoil;
        std::string fault;
    };
    const Case cases[] = {
        {[](nlohmann::json& j) { j["gold"][2] = {5000, 0, 5000}; }, "gold[2] lies off the land"},
        {[](nlohmann::json& j) { j["gold"][0] = {1, 2}; }, "gold[0] must be [x, y, z]"},
        {[](nlohmann::json& j) { j.erase("explosionBoxes"); }, "explosionBoxes is missing"},
        {[](nlohmann::json& j) { j["explosion"]["radius"] = 0; }, "explosion.radius: 0 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder copy("motoroam-pickups");
        std::filesystem::create_directories(copy.path() / "world");
        nlohmann::json document = nlohmann::json::parse(std::ifstream(original / "world/pickups.json"));
        c.spoil(document);
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before build reads it.
        std::ofstream(copy.path() / "world/pickups.json") << document.dump();
        engine::ContentFile::setFolder(copy.path());
        try {
            PickupsAndHazardsBuilder::build(activeScene(), layout, noRegions);
            // Reached only when build throws nothing. It records the failure without leaving the
            // test, so the folder is still put back and the remaining cases run.
            ADD_FAILURE() << "the pickups were made";
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            // Finding the prefix at position 0 means the message starts with it; the path is the
            // content name, not that of the temporary folder.
            EXPECT_EQ(message.rfind("content/world/pickups.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
        // The folder setting is shared by all content loading, so it goes back before the copy
        // goes out of scope and later loads look there.
        engine::ContentFile::setFolder(original);
    }
}
