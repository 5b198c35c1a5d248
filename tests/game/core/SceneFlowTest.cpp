/*
 * Follows the game through its scenes: launch to garage, garage to world, a reload of the world,
 * and back to the garage. The tests check what survives a load, such as the persistent scene
 * manager with its play mode and respawn position, and what is made afresh, such as the world's
 * GameManager. Handles stand in for references where an object is expected to disappear. Others
 * cover traffic, mission progress, the choice of spawn point and colour text.
 */
#include "game/core/GameManager.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/save/PrefKeys.h"
#include "game/ui/ExitButton.h"
#include "game/world/ComponentsLoader.h"
#include "support/GameFixture.h"

class SceneFlow : public GameFixture {};

TEST_F(SceneFlow, FirstLaunchMarksTheLaunchAndOpensTheGarage) {
    load("Launch");
    runFrames(1);
    EXPECT_EQ(activeScene().name(), "MainGarage");
    EXPECT_EQ(activeScene().buildIndex(), 1);
    EXPECT_EQ(store->getInt(PrefKeys::RateUsShow), 1);
    // Launching must not create either save record, so a later start can still tell that nothing
    // has been stored.
    EXPECT_FALSE(store->hasKey(PrefKeys::Saves));
    EXPECT_FALSE(store->hasKey(PrefKeys::SettingsSaves));
    EXPECT_FALSE(store->hasPendingChanges()); // on disk by the end of the frame
}

TEST_F(SceneFlow, InstanceFindsTheSceneManagerOrMakesANamedOne) {
    load("MainGarage");
    SceneLoadingmanager& made = SceneLoadingmanager::Instance();
    EXPECT_EQ(made.gameObject().name(), "[SINGLETON SceneLoadingmanager]");
    // The second call must return the object made by the first, not add another.
    EXPECT_EQ(&SceneLoadingmanager::Instance(), &made);

    engine::GameObject& placed = activeScene().createObject("Managers");
    ComponentsLoader& inScene = placed.addComponent<ComponentsLoader>();
    EXPECT_EQ(&ComponentsLoader::Instance(), &inScene);
    // Finding a manager placed in the scene must not create a named one beside it.
    EXPECT_EQ(engine->scenes().find("[SINGLETON ComponentsLoader]"), nullptr);

    // A handle can be asked whether its object still exists; the reference would dangle after the
    // load.
    engine::Handle<ComponentsLoader> old(inScene);
    load("Launch"); // the scene's manager goes with it; the persistent one stays
    EXPECT_EQ(&SceneLoadingmanager::Instance(), &made);
    EXPECT_FALSE(old);
    EXPECT_EQ(ComponentsLoader::Instance().gameObject().name(), "[SINGLETON ComponentsLoader]");
}

TEST_F(SceneFlow, PlayModeAndRespawnPositionSurviveTheLoads) {
    load("MainGarage");
    SceneLoadingmanager& manager = SceneLoadingmanager::Instance();
    manager.LoadWorldScene(SceneLoadingmanager::PlayMode::freeMode);
    runFrames(1);
    EXPECT_EQ(activeScene().name(), "Freeroam");
    EXPECT_EQ(manager._playMode, SceneLoadingmanager::PlayMode::freeMode);

    GameManager& world = GameManager::Instance();
    glm::vec3 standard = world.standartSpawnPoint->transform().position();
    EXPECT_EQ(world.currentBike->transform().position(), standard); // a first visit starts there
    glm::vec3 lake = world.spawnpoints.back()->transform().position();
    // Three units from the last spawn point, so that point is the nearest and its position is the
    // one to be remembered.
    world.currentBike->transform().setPosition(lake + glm::vec3(3, 0, 0));

    manager.LoadWorldScene(); // water: reload after 0.2 s at the nearest spawn point
    // The position is stored at the call itself, while the old world and its bike still exist,
    // since the reload comes only later.
    EXPECT_EQ(manager.bikePosition, lake);
    engine::Handle<GameManager> before(world);
    // Nine frames stay short of the 0.2 s delay and the tenth reaches it. From then on the world
    // reference is dead, so the manager is asked for again.
    runFrames(9);
    EXPECT_TRUE(before);
    runFrames(1);
    EXPECT_FALSE(before); // a fresh world
    EXPECT_EQ(GameManager::Instance().currentBike->transform().position(), lake);
    EXPECT_EQ(manager._playMode, SceneLoadingmanager::PlayMode::freeMode);

    activeScene().createObject("exit").addComponent<ExitButton>().ChangeLevel();
    runFrames(1);
    EXPECT_EQ(activeScene().name(), "MainGarage");
    EXPECT_EQ(manager.bikePosition, lake); // only the ride interface's exit forgets it
}

TEST_F(SceneFlow, TrafficComesOnlyWithTheTrafficMode) {
    for (auto mode : {SceneLoadingmanager::PlayMode::trafficMode, SceneLoadingmanager::PlayMode::freeMode}) {
        load("MainGarage");
        SceneLoadingmanager::Instance().LoadWorldScene(mode);
        runFrames(1);
        GameManager& world = GameManager::Instance();
        bool traffic = mode == SceneLoadingmanager::PlayMode::trafficMode;
        ASSERT_FALSE(world.trafficElements.empty());
        EXPECT_EQ(world.trafficElements[0]->activeSelf(), traffic);
        // Switching traffic off and on again must bring back what the play mode allows: running in
        // traffic mode, still off in free mode.
        world.EnableDisableTraffic(false);
        world.EnableDisableTraffic(true);
        EXPECT_EQ(world.trafficElements[0]->activeSelf(), traffic);
    }
}

TEST_F(SceneFlow, MissionProgressCountsWonChallenges) {
    struct Case {
        std::int32_t storedWins;
        bool missionComplete;
        float expected;
        std::int32_t storedAfter;
    };
    // The result is the wins times 100 / 60 with the fraction dropped, after a completed mission
    // has added one: 30 becomes 31, and 3100 / 60 gives 51. At INT32_MAX the count stays put
    // instead of wrapping, and the product needs 64 bits.
    const Case cases[] = {
        {-1, false, 0.0f, -1}, // -1: no entry; stays absent
        {-1, true, 1.0f, 1},   // 100 / 60 truncated
        {30, true, 51.0f, 31},
        {60, false, 100.0f, 60},
        {61, false, 101.0f, 61},
        {90, false, 150.0f, 90}, // not capped
        {INT32_MAX, true, static_cast<float>(INT32_MAX * 100LL / 60), INT32_MAX},
    };
    load("MainGarage");
    for (const Case& c : cases) {
        // The store carries over from case to case, so a case without an entry has to delete the
        // one left by the case before it.
        if (c.storedWins < 0) store->deleteKey(PrefKeys::LvlProgression);
        else store->setInt(PrefKeys::LvlProgression, c.storedWins);
        EXPECT_EQ(SceneLoadingmanager::Instance().CalculateProgress(c.missionComplete), c.expected) << c.storedWins;
        if (c.storedAfter < 0) EXPECT_FALSE(store->hasKey(PrefKeys::LvlProgression));
        else EXPECT_EQ(store->getInt(PrefKeys::LvlProgression), c.storedAfter);
    }
    // The last case left a huge win count in the store, so the 0 comes from the guard against
    // dividing by zero and not from a lack of wins.
    SceneLoadingmanager::Instance().maxMissionWins = 0;
    EXPECT_EQ(SceneLoadingmanager::Instance().CalculateProgress(false), 0.0f);
}

TEST_F(SceneFlow, NearestSpawnPointPrefersTheFirstOfEqualsAndFallsBackToTheFirst) {
    load("Freeroam");
    GameManager& manager = GameManager::Instance();
    glm::vec3 bike = manager.currentBike->transform().position();
    auto spawn = [&](const char* name, glm::vec3 offset) {
        engine::GameObject& point = activeScene().createObject(name);
        point.transform().setPosition(bike + offset);
        return engine::Handle<engine::GameObject>(point);
    };
    auto left = spawn("left", {-5, 0, 0});
    auto right = spawn("right", {5, 0, 0});
    auto remote = spawn("remote", {100000, 0, 0});
    auto remoter = spawn("remoter", {0, 0, 95000});

    // The whole list is replaced, so the scene's own spawn points can't win. Both points are 5
    // units away, and swapping them shows that list order decides a tie.
    manager.spawnpoints = {left, right};
    EXPECT_EQ(&manager.FindNearestSpawnpoint(), &left->transform());
    manager.spawnpoints = {right, left};
    EXPECT_EQ(&manager.FindNearestSpawnpoint(), &right->transform());
    // The second point is nearer, 95000 against 100000, yet the first is returned: neither is
    // close enough to count, so the head of the list is the fallback.
    manager.spawnpoints = {remote, remoter};
    EXPECT_EQ(&manager.FindNearestSpawnpoint(), &remote->transform());
}

TEST(GameManagerColours, ConvertHexTextBothWays) {
    struct Case {
        const char* text;
        engine::Color expected;
    };
    // One leading # is optional, letters may be in either case, and six digits mean full opacity
    // while eight carry their own alpha, as 80 gives 128 / 255. Anything else, such as a wrong
    // length, a non-hex letter or a second #, gives opaque black.
    const Case cases[] = {
        {"00FF82", {0, 1, 130.0f / 255.0f, 1}},
        {"#00FF82", {0, 1, 130.0f / 255.0f, 1}},
        {"#FF000080", {1, 0, 0, 128.0f / 255.0f}},
        {"#ff8000", {1, 128.0f / 255.0f, 0, 1}},
        {"", {0, 0, 0, 1}},
        {"#12345", {0, 0, 0, 1}},
        {"#GG0000", {0, 0, 0, 1}},
        {"##00FF82", {0, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameManager::ConvertHexToColor(c.text), c.expected) << c.text;
    // This direction takes channels from 0 to 255 and writes all four, alpha included, as two
    // upper-case digits each: 1 becomes 01 and 171 becomes AB.
    EXPECT_EQ(GameManager::ConvertColorToHex({0, 255, 130, 255}), "#00FF82FF");
    EXPECT_EQ(GameManager::ConvertColorToHex({1, 2, 171, 0}), "#0102AB00");
}
