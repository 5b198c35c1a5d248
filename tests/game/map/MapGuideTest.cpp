// The maps in the world scene: the route to the nearest open challenge, searched again only when
// the rider leaves it; the full map opened with Tab, a marker picked on it, the ride held still
// meanwhile; the minimap's route and icons where its camera sees them.
#include "../quests/QuestWorld.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiPointerInput.h"
#include "engine/ui/UiPolyline.h"
#include "engine/ui/UiRect.h"
#include "game/map/FullMap.h"
#include "game/map/RouteGuide.h"
#include "game/quests/QuestsManager.h"

namespace {

using Goal = RouteGuide::Goal;
constexpr glm::vec3 kSpawn{2.0f, 0.0f, -60.0f};

} // namespace

class MapGuide : public QuestWorld {
protected:
    void SetUp() override {
        QuestWorld::SetUp();
        // As the game does for every scene: presses and clicks reach the controls.
        engine->scenes().addLoadListener([](engine::Scene& scene) { scene.addService<engine::UiPointerInput>(); });
        loadWorld();
        moveBike(kSpawn);
    }
    RouteGuide& guide() { return *engine::findObjectOfType<RouteGuide>(); }
    FullMap& fullMap() { return *engine::findObjectOfType<FullMap>(); }
    void tapTab() {
        engine->input().queueKey("Tab", true);
        runFrames(1);
        engine->input().queueKey("Tab", false);
        runFrames(1);
    }
    engine::GameObject& named(const std::string& name) {
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == name && object->activeInHierarchy()) return *object;
        throw std::runtime_error("no active " + name);
    }
    // The full map's control for the marker of `goal`.
    engine::Button& markerButton(Goal goal) {
        // The icons follow the markers' order.
        int index = 0;
        for (const auto& marker : quests().waypoints) {
            const Quest* quest = marker->getComponent<Quest>();
            if (Goal{quest->type, quest->questIndex} == goal) break;
            ++index;
        }
        return *named("SetRouteTarget:" + std::to_string(index)).getComponent<engine::Button>();
    }
};

TEST_F(MapGuide, GuidesToTheNearestOpenChallengeByRoad) {
    // The first time trial stands 110 m down the street behind the rider, 5 m off it.
    ASSERT_TRUE(guide().goal());
    EXPECT_EQ(*guide().goal(), (Goal{QuestType::TimeTrial, 0}));
    EXPECT_FALSE(guide().picked());
    EXPECT_NEAR(guide().remainingLength(), 2 + 110 + 5, 0.5f);
}

TEST_F(MapGuide, FollowsTheRiderAlongTheRouteAndSearchesAgainOnlyOnceTheRiderLeavesIt) {
    const int searches = guide().searches();
    moveBike({1.0f, 0.0f, -120.0f}, 180.0f); // along the route, 50 m on
    EXPECT_EQ(guide().searches(), searches);
    EXPECT_NEAR(guide().remainingLength(), 1 + 50 + 5, 0.5f);
    EXPECT_NEAR(glm::distance(guide().ahead().front(), glm::vec2(1.0f, -120.0f)), 0.0f, 0.3f);

    moveBike({150.0f, 0.0f, -100.0f}, 90.0f); // a block away: off the route
    EXPECT_EQ(guide().searches(), searches + 1);
    EXPECT_NEAR(glm::distance(guide().ahead().front(), glm::vec2(150.0f, -100.0f)), 0.0f, 0.3f);
    runFrames(30); // standing on the new route: no more searching
    EXPECT_EQ(guide().searches(), searches + 1);
}

TEST_F(MapGuide, TabOpensTheFullMapHoldingTheRideStillAndAMarkerTappedThereIsGuidedTo) {
    tapTab();
    EXPECT_TRUE(fullMap().isOpen());
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    for (const char* region :
         {"mapRegionName:CITY", "mapRegionName:OFFROAD", "mapRegionName:AIRPORT", "mapRegionName:PORT"})
        EXPECT_NO_THROW(named(region)) << region;

    // The third time trial, in the airport: 2, 260, 50, 400 and 90 north, 250 west, 10 to it.
    markerButton({QuestType::TimeTrial, 2}).click();
    runFrames(1);
    EXPECT_TRUE(guide().picked());
    EXPECT_EQ(*guide().goal(), (Goal{QuestType::TimeTrial, 2}));
    EXPECT_NEAR(guide().remainingLength(), 2 + 260 + 50 + 400 + 90 + 250 + 10, 0.5f);

    named("RouteToNearest").getComponent<engine::Button>()->click();
    runFrames(1);
    EXPECT_FALSE(guide().picked());
    EXPECT_EQ(*guide().goal(), (Goal{QuestType::TimeTrial, 0}));

    tapTab();
    EXPECT_FALSE(fullMap().isOpen());
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
}

TEST_F(MapGuide, EveryMarkerOnTheFullMapCanBeTappedWithoutHittingAnother) {
    tapTab();
    ASSERT_TRUE(fullMap().isOpen());
    std::vector<engine::Rect> markers;
    for (std::size_t i = 0; i < quests().waypoints.size(); ++i)
        markers.push_back(named("SetRouteTarget:" + std::to_string(i)).getComponent<engine::UiRect>()->screenRect());
    ASSERT_GT(markers.size(), 10u);
    for (std::size_t i = 0; i < markers.size(); ++i)
        for (std::size_t j = i + 1; j < markers.size(); ++j) {
            const engine::Rect& a = markers[i];
            const engine::Rect& b = markers[j];
            const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
            EXPECT_FALSE(overlap) << "markers " << i << " and " << j;
        }
}

TEST_F(MapGuide, TapsOpenTheMapFromTheMinimapPickAMarkerAndCloseIt) {
    const auto tapOn = [&](const engine::GameObject& object) {
        const glm::vec2 at = object.getComponent<engine::UiRect>()->screenRect().center();
        engine->input().queueTouch(0, at, engine::TouchPhase::Began);
        runFrames(1);
        engine->input().queueTouch(0, at, engine::TouchPhase::Ended);
        runFrames(1);
    };
    tapOn(named("minimapRider")); // the middle of the minimap, where the rider's arrow is
    ASSERT_TRUE(fullMap().isOpen());
    tapOn(markerButton({QuestType::TimeTrial, 2}).gameObject());
    runFrames(1); // the guide searches in its next update
    EXPECT_EQ(*guide().goal(), (Goal{QuestType::TimeTrial, 2}));
    tapOn(named("EnableDisableMapPanel:0"));
    EXPECT_FALSE(fullMap().isOpen());
}

TEST_F(MapGuide, AWonChallengeLeavesTheRouteToTheNextAndARunShowsNone) {
    guide().SetRouteTarget({QuestType::TimeTrial, 0});
    runFrames(1);
    quests().SaveCompletedLvl(QuestType::TimeTrial, 0, true, 0);
    runFrames(2);
    EXPECT_FALSE(guide().picked()); // its marker is gone: back to the nearest
    ASSERT_TRUE(guide().goal());
    EXPECT_FALSE(*guide().goal() == (Goal{QuestType::TimeTrial, 0}));

    quests().RunTimerEvent(1);
    runFrames(2);
    EXPECT_FALSE(guide().goal());
    EXPECT_TRUE(guide().ahead().empty());
}

TEST_F(MapGuide, TheMinimapDrawsTheRouteFromTheRiderAndKeepsTheGoalInSightAtItsEdge) {
    runFrames(2);
    const auto& route = named("minimapRoute").getComponent<engine::UiPolyline>()->lines;
    ASSERT_EQ(route.size(), 1u);
    ASSERT_GE(route.front().size(), 2u);
    // From the middle, where the rider's arrow is, straight down: the goal is behind.
    EXPECT_NEAR(route.front().front().x, 0.5f, 0.01f);
    EXPECT_NEAR(route.front().front().y, 0.5f, 0.01f);
    EXPECT_LT(route.front().back().y, 0.0f);
    // The goal's icon, 110 m behind and out of sight, waits at the bottom edge in its colour.
    int discs = 0;
    bool goalAtEdge = false;
    for (engine::Transform* icon : named("minimapIcons").transform().children()) {
        if (!icon->gameObject().activeSelf()) continue;
        const auto* face = icon->gameObject().getComponent<engine::Image>();
        if (face->sprite() != "circle") continue;
        ++discs;
        goalAtEdge = goalAtEdge || icon->gameObject().getComponent<engine::UiRect>()->anchorMin().y < 0.1f;
    }
    EXPECT_GE(discs, 1);
    EXPECT_TRUE(goalAtEdge);
}

TEST_F(MapGuide, ThePauseMenuComesFirst) {
    tapTab();
    ASSERT_TRUE(fullMap().isOpen());
    engine->input().queueKey("Escape", true); // pausing from the map: the map gives way
    runFrames(2);
    EXPECT_FALSE(fullMap().isOpen());
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    tapTab(); // and does not open over the pause menu
    EXPECT_FALSE(fullMap().isOpen());
    ui().ResumeMenu();
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
}
